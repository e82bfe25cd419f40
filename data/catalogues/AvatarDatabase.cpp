/*
 * Loads the avatar item catalogue through one shared loader and answers lookups over its items by
 * linear search in stored order. The static calls go to the loader, whose catalogue lives in the
 * run's asset cache; the member queries need a non-null Instance() first. Item pointers in the
 * results point into the catalogue's own vector, so they should not be kept past Unload().
 * Ownership is read from PlayerData at the time of the call.
 */
#include "data/catalogues/AvatarDatabase.h"

#include "data/catalogues/CatalogueLoader.h"
#include "data/save/PlayerData.h"

namespace {

CatalogueLoader<AvatarDatabase>& Loader()
{
    static CatalogueLoader<AvatarDatabase> loader(AvatarDatabase::RESOURCE_PATH, "AvatarDatabase");
    return loader;
}

// An exact type match fits, and ItemColor items also fit the two slots they colour: an ItemColor
// item passes for ShirtColor, but a ShirtColor item does not pass for AccessoryColor.
bool FitsSlot(const AvatarItemProperties& item, AvatarSlot slot)
{
    return item.Type() == slot || (AvatarDatabase::IsSlotAnItemColor(slot) && item.Type() == AvatarSlot::ItemColor);
}

} // namespace

AvatarDatabase* AvatarDatabase::Instance() { return Loader().Get(); }
bool AvatarDatabase::IsReady() { return Loader().IsReady(); }
void AvatarDatabase::Unload() { Loader().Unload(); }

const AvatarItemProperties* AvatarDatabase::GetItemWithIndex(int index) const
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return &_items[static_cast<std::size_t>(index)];
}

const AvatarItemProperties* AvatarDatabase::GetItemWithID(std::string_view id) const
{
    for (const auto& item : _items) {
        if (item.ID() == id)
            return &item;
    }
    return nullptr;
}

const AvatarItemProperties* AvatarDatabase::GetValidItemWithID(std::string_view id, AvatarSlot slot) const
{
    const AvatarItemProperties* item = GetItemWithID(id);
    if (item && FitsSlot(*item, slot))
        return item;
    // An unknown id and an item of the wrong slot both end here; the result is still null if the
    // default id names no item.
    return GetItemWithID(_defaults.Get(slot));
}

std::vector<std::string> AvatarDatabase::GetAllValidIDs() const
{
    std::vector<std::string> ids;
    for (const auto& item : _items)
        ids.push_back(item.ID());
    return ids;
}

std::vector<std::string> AvatarDatabase::GetDefaultUnlockedIDs() const
{
    std::vector<std::string> ids;
    for (const auto& item : _items) {
        if (item.IsUnlockedByDefault())
            ids.push_back(item.ID());
    }
    return ids;
}

std::vector<const AvatarItemProperties*> AvatarDatabase::GetAllGiftable() const
{
    std::vector<const AvatarItemProperties*> giftable;
    for (const auto& item : _items) {
        if (item.IsAvailableInGame() && item.IsObtainableFromGift() && !PlayerData::Data().IsAvatarItemUnlocked(item.ID()))
            giftable.push_back(&item);
    }
    return giftable;
}

std::vector<const AvatarItemProperties*> AvatarDatabase::GetAllUnlockedInSlot(AvatarSlot slot) const
{
    std::vector<const AvatarItemProperties*> unlocked;
    if (slot == AvatarSlot::Invalid || slot == AvatarSlot::All || slot == AvatarSlot::None)
        return unlocked;
    for (const auto& item : _items) {
        // Only an exact type counts here, unlike in FitsSlot(): asking for ShirtColor leaves out
        // ItemColor items.
        if (item.Type() == slot && item.IsAvailableInGame() && PlayerData::Data().IsAvatarItemUnlocked(item.ID()))
            unlocked.push_back(&item);
    }
    return unlocked;
}

bool AvatarDatabase::DoesSlotUseTemplate(AvatarSlot slot)
{
    if (slot == AvatarSlot::None || slot == AvatarSlot::All || slot == AvatarSlot::Invalid)
        return false;
    return !AvatarItemProperties::IsColorSlot(slot);
}
