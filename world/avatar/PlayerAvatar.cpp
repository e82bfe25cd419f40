/*
 * Turns a slot assignment into item objects under the avatar's containers and runs the blinking.
 * SetData and the slot setters only change the stored assignment; Build then clears the containers
 * and fills them through PlayerAvatarReferences. Blink only records times and flags, and OnFrame
 * compares the current flag with the last frame's to swap the open and closed eyes. Build takes
 * from the eye item whether blinking is allowed, and OnFrame blinks only while that flag and the
 * general switch are both on.
 */
#include "world/avatar/PlayerAvatar.h"

#include "data/catalogues/AvatarDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"
#include "foundation/EnumUtils.h"
#include "world/avatar/PlayerAvatarReferences.h"

namespace {

// The slots that address nothing on the avatar.
bool IsOutsideTheAvatar(AvatarSlot slot)
{
    return slot == AvatarSlot::Invalid || slot == AvatarSlot::All || slot == AvatarSlot::None || slot == AvatarSlot::ItemColor;
}

void SetActive(engine::Transform* container, bool active)
{
    if (container)
        container->gameObject().SetActive(active);
}

} // namespace

PlayerAvatarReferences* PlayerAvatar::References() const
{
    // Looked up again on each call until found, so callers must handle null.
    if (!_references)
        _references = engine::Ref<PlayerAvatarReferences>(gameObject().GetComponent<PlayerAvatarReferences>());
    return _references.Get();
}

void PlayerAvatar::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
}

std::string PlayerAvatar::GetSlotData(AvatarSlot slot) const
{
    if (IsOutsideTheAvatar(slot))
        return {};
    return _avatarSlotData.Get(slot);
}

void PlayerAvatar::SetSlotData(AvatarSlot slot, std::string_view id)
{
    if (IsOutsideTheAvatar(slot))
        return;
    const AvatarItemProperties* item = AvatarDatabase::Instance()->GetItemWithID(id);
    if (!item || !item->IsAvailableInGame())
        return;
    const bool fits = AvatarDatabase::IsSlotAnItemColor(slot) ? item->Type() == AvatarSlot::ItemColor : item->Type() == slot;
    if (fits)
        _avatarSlotData.Set(slot, std::string(id));
}

void PlayerAvatar::SetSlotDataUnsafe(AvatarSlot slot, std::string_view id)
{
    if (!IsOutsideTheAvatar(slot))
        _avatarSlotData.Set(slot, std::string(id));
}

void PlayerAvatar::ClearAllViews()
{
    PlayerAvatarReferences* references = References();
    if (!references)
        return;
    // GetSlotTransform logs an error for a slot without a container, so slots that show no
    // template are left out.
    for (AvatarSlot slot : EnumUtils<AvatarSlot>::GetValues())
        if (slot != AvatarSlot::Invalid && slot != AvatarSlot::All && slot != AvatarSlot::None && AvatarDatabase::DoesSlotUseTemplate(slot))
            references->ClearSlot(slot);
}

void PlayerAvatar::Build()
{
    PlayerAvatarReferences* references = References();
    if (!references) {
        engine::Log::Error("[PlayerAvatar] The avatar has no PlayerAvatarReferences to build into");
        return;
    }
    ClearAllViews();
    // Collected during the loop and applied after it, so the result does not depend on whether the
    // accessory comes before or after hair and ears.
    bool hairVisible = true;
    bool earsVisible = true;
    const AvatarDatabase& database = *AvatarDatabase::Instance();
    for (AvatarSlot slot : EnumUtils<AvatarSlot>::GetValues()) {
        if (IsOutsideTheAvatar(slot) || !AvatarDatabase::DoesSlotUseTemplate(slot))
            continue;
        const AvatarItemProperties* item = database.GetValidItemWithID(_avatarSlotData.Get(slot), slot);
        // A none item leaves its container empty; a none accessory therefore hides nothing.
        if (!item || item->IsNone())
            continue;
        if (slot == AvatarSlot::Accessory) {
            if (item->DoesAccessoryHideHair())
                hairVisible = false;
            if (item->DoesAccessoryHideEars())
                earsVisible = false;
        }
        // This also drops a blink in progress and shows the open eyes' container.
        if (slot == AvatarSlot::FaceEyes)
            SetDoEyesAllowBlinking(item->CanEyesBlink());
        const engine::GameObject* prototype = engine::Templates::Load(item->TemplatePath());
        if (!prototype) {
            engine::Log::Error(
                "[PlayerAvatar] Item " + item->ID() + " has no valid template at \"" + item->TemplatePath() + "\" and is skipped");
            continue;
        }
        if (engine::Transform* container = references->GetSlotTransform(item->Type()))
            engine::Instantiate(*prototype, container, false);
    }
    // Set on every build, true included, to bring back hair or ears that an earlier accessory hid.
    SetActive(references->GetSlotTransform(AvatarSlot::FaceEars), earsVisible);
    SetActive(references->GetSlotTransform(AvatarSlot::Hair), hairVisible);
}

float PlayerAvatar::Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

void PlayerAvatar::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_isBlinkingEnabled || !_doEyesAllowBlinking)
        return;
    const float now = Now();
    // _nextBlinkTime starts at 0, so the avatar blinks on the first frame that gets here unless a
    // nudge came before.
    if (now >= _nextBlinkTime)
        Blink();
    // A blink at 10 s closes the eyes in that frame and opens them in the first frame at or after
    // 10.1 s; frames between change nothing, as both flags are equal.
    if (now >= _previousBlinkTime + BLINK_DURATION) {
        _isBlinking = false;
        if (_wasBlinking)
            ShowEyes(false);
    } else if (_isBlinking != _wasBlinking) {
        ShowEyes(_isBlinking);
    }
    _wasBlinking = _isBlinking;
}

void PlayerAvatar::Blink()
{
    const float now = Now();
    engine::Random& random = engine::Services::Rng();
    _previousBlinkTime = now;
    _isBlinking = true;
    // The usual wait is drawn first and a double overrides it. A blink at 10 s that rolls 0.1 sets
    // the next to 10.6 s; that second blink finds the flag set, skips the roll and waits 2.5 to 6
    // s, until 13.1 to 16.6 s.
    _nextBlinkTime = now + random.Range(BLINK_DELAY_MIN, BLINK_DELAY_MAX);
    if (!_wasPreviousBlinkDoubled && random.Value() < DOUBLE_BLINK_CHANCE) {
        _nextBlinkTime = now + BLINK_DELAY_SHORT;
        _wasPreviousBlinkDoubled = true;
    } else {
        _wasPreviousBlinkDoubled = false;
    }
}

void PlayerAvatar::Nudge()
{
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger("OnNudge");
    Blink();
}

void PlayerAvatar::ShowEyes(bool closed)
{
    PlayerAvatarReferences* references = References();
    if (!references)
        return;
    SetActive(references->EyesBlinking(), closed);
    SetActive(references->GetSlotTransform(AvatarSlot::FaceEyes), !closed);
}

void PlayerAvatar::SetDoEyesAllowBlinking(bool value)
{
    _doEyesAllowBlinking = value;
    // Clearing both flags drops a blink in progress; the eyes must be opened here because OnFrame
    // returns early once blinking is off and would leave them closed.
    _isBlinking = false;
    _wasBlinking = false;
    ShowEyes(false);
}

void PlayerAvatar::SetIsBlinkingEnabled(bool value)
{
    _isBlinkingEnabled = value;
    _isBlinking = false;
    _wasBlinking = false;
    ShowEyes(false);
}

void PlayerAvatar::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_avatarSlotData", _avatarSlotData);
    visitor.Field("_doEyesAllowBlinking", _doEyesAllowBlinking);
    visitor.Field("_isBlinkingEnabled", _isBlinkingEnabled);
}
