#pragma once

#include "data/catalogues/CreatureProperties.h"

#include <vector>

// The read-only species catalogue, loaded from the resource "creature_database_data" on first use.
// Listings and lookups keep author order; the first match wins.
class CreatureDatabase {
public:
    static constexpr const char* RESOURCE_PATH = "creature_database_data";

    // The catalogue; null when its resource is missing or unreadable.
    static CreatureDatabase* Instance();
    static bool IsReady();
    // Forgets the loaded catalogue (the next Instance() loads it again).
    static void Unload();

    const std::vector<CreatureProperties>& Creatures() const { return _creatures; }
    // The first record with the id; null, with a warning, when none has it.
    const CreatureProperties* GetCreature(CreatureID id) const;
    // Records that are species (not None or Unknown) and available in the game.
    int AvailableCount() const;

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_creatures", _creatures); }

private:
    std::vector<CreatureProperties> _creatures;
};
