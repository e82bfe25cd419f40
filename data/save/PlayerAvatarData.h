#pragma once

#include "data/save/PlayerAvatarSlotData.h"
#include "data/save/UnlockableItemData.h"

#include <string>
#include <string_view>
#include <vector>

// The avatar items the player owns and which item each avatar slot shows. Only ids of the avatar
// catalogue get entries.
class PlayerAvatarData {
public:
    using AvatarItemData = UnlockableItemData;
    using SlotData = PlayerAvatarSlotData;

    // One entry per catalogue item (the default items unlocked) and the catalogue's default slots.
    PlayerAvatarData();

    // The entry of a catalogue id, created when missing; null for an id the catalogue lacks.
    AvatarItemData* GetSkin(std::string_view id);
    bool IsUnlocked(std::string_view id);
    bool HasBeenUsed(std::string_view id);
    // The first unlock counts the goal Avatar_Items_Unlocked (which writes the save) and is reported.
    void UnlockSkin(std::string_view id);
    void SetItemAsUsed(std::string_view id);
    // Puts an unlocked item into the slot and raises AvatarData_Changed; false (with a warning) for a
    // locked or unknown item.
    bool TrySetItemToSlot(AvatarSlot slot, std::string_view itemID);
    SlotData GetSlotData() const { return _slotData.Clone(); }
    const SlotData& Slots() const { return _slotData; }

    void CacheValidIDs();
    void UnlockDefaults();
    const std::vector<AvatarItemData>& Items() const { return _avatarItems; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_avatarItems", _avatarItems);
        visitor.Field("_slotData", _slotData);
    }

private:
    std::vector<AvatarItemData> _avatarItems;
    SlotData _slotData;
    // Not saved: the catalogue's item ids.
    std::vector<std::string> _validIDs;
};
