#pragma once

#include <string>

// One saved entry of an unlock list: an id, whether the player owns it and whether it has been used.
// The avatar item, background and device skin lists share this shape.
struct UnlockableItemData {
    std::string id;
    bool isUnlocked = false;
    bool hasBeenUsed = false;

    UnlockableItemData() = default;
    explicit UnlockableItemData(std::string itemID, bool unlocked = false)
        : id(std::move(itemID))
        , isUnlocked(unlocked)
    {
    }

    void Unlock() { isUnlocked = true; }
    void SetAsUsed() { hasBeenUsed = true; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("id", id);
        visitor.Field("isUnlocked", isUnlocked);
        visitor.Field("hasBeenUsed", hasBeenUsed);
    }
};
