#pragma once

#include "data/catalogues/AvatarSlot.h"
#include "data/save/PlayerAvatarData.h"
#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"

#include <string>
#include <string_view>

class PlayerAvatarReferences;

// The player's 2D figure: a fixed head and body and one item template per slot, built from a slot
// assignment and recoloured by its colour items. It blinks at random on game time (a double blink
// now and then, never two doubles in a row) and reacts to a nudge with an animation.
class PlayerAvatar : public AbstractBehaviour {
public:
    static constexpr float BLINK_DURATION = 0.1f;
    static constexpr float BLINK_DELAY_MIN = 2.5f;
    static constexpr float BLINK_DELAY_MAX = 6.f;
    static constexpr float BLINK_DELAY_SHORT = 0.6f;
    // The chance that a blink is followed by a second one after BLINK_DELAY_SHORT.
    static constexpr float DOUBLE_BLINK_CHANCE = 0.2f;

    PlayerAvatarReferences* References() const;

    // Shows this assignment from the next Build on (the avatar keeps its own copy).
    void SetData(const PlayerAvatarData::SlotData& slotData) { _avatarSlotData = slotData; }
    const PlayerAvatarData::SlotData& Data() const { return _avatarSlotData; }
    // Empty for Invalid, All, None and ItemColor.
    std::string GetSlotData(AvatarSlot slot) const;
    // Ignored for those four slots, for ids the catalogue lacks or that are not available in the
    // game, and for items of another kind (ShirtColor and AccessoryColor take ItemColor items).
    void SetSlotData(AvatarSlot slot, std::string_view id);
    // Stores without checks, except the four slots.
    void SetSlotDataUnsafe(AvatarSlot slot, std::string_view id);

    // Destroys every item and creates the assigned ones (the slot's default for an id that does not
    // fit), hiding hair and ears under accessories that hide them and taking the eyes' blinking.
    void Build();
    void ClearAllViews();
    void Nudge();
    void Blink();

    bool DoEyesAllowBlinking() const { return _doEyesAllowBlinking; }
    void SetDoEyesAllowBlinking(bool value);
    bool IsBlinkingEnabled() const { return _isBlinkingEnabled; }
    void SetIsBlinkingEnabled(bool value);
    // Eyes closed now.
    bool IsBlinking() const { return _isBlinking; }
    float NextBlinkTime() const { return _nextBlinkTime; }
    bool WasPreviousBlinkDoubled() const { return _wasPreviousBlinkDoubled; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void ShowEyes(bool closed);
    static float Now();

    PlayerAvatarData::SlotData _avatarSlotData;
    engine::Ref<engine::Animator> _animator;
    mutable engine::Ref<PlayerAvatarReferences> _references;
    float _previousBlinkTime = 0;
    float _nextBlinkTime = 0;
    bool _doEyesAllowBlinking = true;
    bool _isBlinkingEnabled = true;
    bool _isBlinking = false;
    bool _wasBlinking = false;
    bool _wasPreviousBlinkDoubled = false;
};
