#pragma once

#include "data/catalogues/BackgroundProperties.h"

#include <string>
#include <string_view>
#include <vector>

// The read-only background catalogue, loaded from the resource "background_database" on first use.
class BackgroundDatabase {
public:
    static constexpr const char* RESOURCE_PATH = "background_database";

    static BackgroundDatabase* Instance();
    static bool IsReady();
    static void Unload();

    int Count() const { return static_cast<int>(_backgrounds.size()); }
    // Null outside 0..Count()-1.
    const BackgroundProperties* GetBackgroundFromIndex(int index) const;
    // The first record with the id, or null.
    const BackgroundProperties* GetBackgroundFromID(std::string_view id) const;
    std::vector<std::string> GetAllValidIDs() const;
    std::vector<std::string> GetDefaultUnlockedIDs() const;
    // Available, obtainable from gifts and not owned by the player.
    std::vector<const BackgroundProperties*> GetAllGiftable() const;

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_backgrounds", _backgrounds); }

private:
    std::vector<BackgroundProperties> _backgrounds;
};
