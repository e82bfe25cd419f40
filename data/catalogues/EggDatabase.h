#pragma once

#include "data/catalogues/EggProperties.h"

#include <vector>

// The read-only egg catalogue, loaded from the resource "egg_database" on first use.
class EggDatabase {
public:
    static constexpr const char* RESOURCE_PATH = "egg_database";

    static EggDatabase* Instance();
    static bool IsReady();
    static void Unload();

    const std::vector<EggProperties>& Eggs() const { return _eggs; }
    // Records that are eggs (not None or Unknown) and available in the game.
    int AvailableCount() const;
    // The first record with the id; null, with a warning, when none has it.
    const EggProperties* GetEgg(EggID id) const;

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_eggs", _eggs); }

private:
    std::vector<EggProperties> _eggs;
};
