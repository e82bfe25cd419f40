#pragma once

#include "data/catalogues/AvatarItemProperties.h"
#include "data/save/PlayerAvatarSlotData.h"

#include <string>
#include <string_view>
#include <vector>

// The read-only avatar item catalogue, loaded from the resource "avatar_database" on first use, with
// the default item of every slot.
class AvatarDatabase {
public:
    static constexpr const char* RESOURCE_PATH = "avatar_database";

    static AvatarDatabase* Instance();
    static bool IsReady();
    static void Unload();

    int ItemCount() const { return static_cast<int>(_items.size()); }
    // Null outside 0..ItemCount()-1.
    const AvatarItemProperties* GetItemWithIndex(int index) const;
    // The first item with the id, or null.
    const AvatarItemProperties* GetItemWithID(std::string_view id) const;
    // The item when it fits the slot (ItemColor items fit ShirtColor and AccessoryColor), else the
    // slot's default item.
    const AvatarItemProperties* GetValidItemWithID(std::string_view id, AvatarSlot slot) const;
    std::vector<std::string> GetAllValidIDs() const;
    std::vector<std::string> GetDefaultUnlockedIDs() const;
    PlayerAvatarSlotData GetDefaults() const { return _defaults; }
    // Available, obtainable from gifts and not owned by the player.
    std::vector<const AvatarItemProperties*> GetAllGiftable() const;
    // The available items of exactly that slot that the player owns; empty for Invalid, All and None.
    std::vector<const AvatarItemProperties*> GetAllUnlockedInSlot(AvatarSlot slot) const;

    static bool IsSlotAnItemColor(AvatarSlot slot) { return slot == AvatarSlot::ShirtColor || slot == AvatarSlot::AccessoryColor; }
    // False for None, All, Invalid and the six colour slots; true for any other value.
    static bool DoesSlotUseTemplate(AvatarSlot slot);

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_items", _items);
        visitor.Field("_defaults", _defaults);
    }

private:
    std::vector<AvatarItemProperties> _items;
    PlayerAvatarSlotData _defaults;
};
