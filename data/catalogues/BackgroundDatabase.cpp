/*
 * Loads the room background catalogue through one shared loader and answers lookups by walking its
 * records in stored order. Instance() is null when the resource cannot be loaded, so callers must
 * check it before using the member queries. Returned pointers refer to records inside the
 * catalogue and should not outlive it.
 */
#include "data/catalogues/BackgroundDatabase.h"

#include "data/catalogues/CatalogueLoader.h"
#include "data/save/PlayerData.h"

namespace {

// Built on the first call. The loader holds just the path and log name, while the catalogue stays
// in the current run's asset cache.
CatalogueLoader<BackgroundDatabase>& Loader()
{
    static CatalogueLoader<BackgroundDatabase> loader(BackgroundDatabase::RESOURCE_PATH, "BackgroundDatabase");
    return loader;
}

} // namespace

BackgroundDatabase* BackgroundDatabase::Instance() { return Loader().Get(); }
bool BackgroundDatabase::IsReady() { return Loader().IsReady(); }
void BackgroundDatabase::Unload() { Loader().Unload(); }

const BackgroundProperties* BackgroundDatabase::GetBackgroundFromIndex(int index) const
{
    // Rejects negatives before the cast to an unsigned index; with three records, 0 to 2 pass and
    // 3 gives null.
    if (index < 0 || index >= Count())
        return nullptr;
    return &_backgrounds[static_cast<std::size_t>(index)];
}

const BackgroundProperties* BackgroundDatabase::GetBackgroundFromID(std::string_view id) const
{
    for (const auto& background : _backgrounds) {
        if (background.ID() == id)
            return &background;
    }
    return nullptr;
}

std::vector<std::string> BackgroundDatabase::GetAllValidIDs() const
{
    std::vector<std::string> ids;
    for (const auto& background : _backgrounds)
        ids.push_back(background.ID());
    return ids;
}

std::vector<std::string> BackgroundDatabase::GetDefaultUnlockedIDs() const
{
    std::vector<std::string> ids;
    for (const auto& background : _backgrounds) {
        if (background.IsUnlockedByDefault())
            ids.push_back(background.ID());
    }
    return ids;
}

std::vector<const BackgroundProperties*> BackgroundDatabase::GetAllGiftable() const
{
    std::vector<const BackgroundProperties*> giftable;
    for (const auto& background : _backgrounds) {
        // Ownership is read when the list is built, so a background unlocked later stays in a list
        // already returned.
        if (background.IsAvailableInGame() && background.IsObtainableFromGift()
            && !PlayerData::Data().IsBackgroundUnlocked(background.ID()))
            giftable.push_back(&background);
    }
    return giftable;
}
