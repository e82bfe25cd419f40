/*
 * Counts taps and lowers the coffee one step per tap until the last one hands out the egg.
 * OnPointerClick only decides whether a tap counts; SipRoutine does the rest over several frames.
 * The disabled collider is what turns taps away while a sip is still running.
 */
#include "world/props/LodgeBackgroundSceneEgg.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"
#include <cmath>

void LodgeBackgroundSceneEgg::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_audioSource)
        _audioSource = engine::Ref(GetComponent<engine::audio::AudioSource>());
    if (!_collider)
        _collider = engine::Ref(GetComponent<engine::Collider>());
    _startPosition = { 0, Y_TOP, 0 };
    _endPosition = { 0, Y_BOTTOM, 0 };
    BackgroundEggGrant::MakeInteractable(gameObject());
    if (BackgroundEggGrant::IsUnlocked(EggID::Snow))
        gameObject().SetActive(false);
}

void LodgeBackgroundSceneEgg::OnPointerClick(engine::ui::PointerEventData&)
{
    engine::Collider* collider = _collider.Get();
    if (!BackgroundEggGrant::IsViewingBackground() || (collider && !collider->enabled()))
        return;
    StartRoutine(SipRoutine());
}

engine::Routine LodgeBackgroundSceneEgg::SipRoutine()
{
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    const int n = ++_tapCount;
    // The target follows from the tap count, not from where the coffee stands: between 3.4 and 1.6
    // the three taps end at heights 2.8, 2.2 and 1.6, with the pitch at 1.1, 1.3 and 1.5.
    const float share = static_cast<float>(n) / TAP_COUNTS;
    engine::GameObject* coffee = _coffee.Get();
    const glm::vec3 from = coffee ? coffee->transform().localPosition() : _startPosition;
    const glm::vec3 to = _startPosition + (_endPosition - _startPosition) * share;
    if (engine::audio::AudioSource* source = _audioSource.Get()) {
        source->SetPitch(std::lerp(0.9f, 1.5f, share));
        source->Play();
    }
    co_await TweenValue(0, 1, SIP_TIME, Easing::Type::SineOut, [this, from, to](float v) {
        // Looked up again at each step, because the object may be gone by a later frame.
        if (engine::GameObject* cup = _coffee.Get())
            cup->transform().SetLocalPosition(Easing::Vector3Ease(Easing::Type::SineOut, from, to, v));
    });
    // This branch leaves with the collider still off, so no further tap is taken during the delay
    // or after it.
    if (_tapCount >= TAP_COUNTS) {
        co_await WaitForSeconds(EGG_DELAY);
        BackgroundEggGrant::ShowInHUD(BackgroundEggGrant::Grant(EggID::Snow));
        gameObject().SetActive(false);
        co_return;
    }
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(true);
}

void LodgeBackgroundSceneEgg::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_coffee", _coffee);
    visitor.Field("_collider", _collider);
    visitor.Field("_audioSource", _audioSource);
}
