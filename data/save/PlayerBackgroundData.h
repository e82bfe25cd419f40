#pragma once

#include "data/save/UnlockableItemData.h"

#include <string>
#include <string_view>
#include <vector>

// The room backgrounds the player owns and the one in use. Only ids of the background catalogue get
// entries.
class PlayerBackgroundData {
public:
    using BackgroundData = UnlockableItemData;
    static constexpr const char* DEFAULT_BACKGROUND = "office";

    PlayerBackgroundData();

    const std::string& CurrentBackgroundID() const { return _currentBackground; }
    // Makes a catalogue id current (its lock state is not tested); false for any other id.
    bool TrySetBackground(std::string_view id);
    // Clears a current background that is not available or not unlocked (with a warning).
    void Validate();

    BackgroundData* GetBackgroundData(std::string_view id);
    bool IsUnlocked(std::string_view id);
    bool HasBeenUsed(std::string_view id);
    // The first unlock counts the goal Backgrounds_Unlocked (which writes the save) and is reported.
    void UnlockBackground(std::string_view id);
    void SetBackgroundAsUsed(std::string_view id);

    void UpdateCachedIDs();
    void UpdateUnlocked();
    bool IsValidID(std::string_view id) const;
    const std::vector<BackgroundData>& Backgrounds() const { return _backgrounds; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_currentBackground", _currentBackground);
        visitor.Field("_backgrounds", _backgrounds);
    }

private:
    std::string _currentBackground = DEFAULT_BACKGROUND;
    std::vector<BackgroundData> _backgrounds;
    // Not saved: the catalogue's background ids.
    std::vector<std::string> _validIDs;
};
