/*
 * Plays a note's reaction to its one tap. OnCreated decides whether the note is shown at all,
 * OnPointerClick turns taps away once the collider is off, and TapRoutine switches that collider
 * off for good before it moves the note. _isEgg picks between the two endings, and both leave the
 * object inactive.
 */
#include "world/props/OfficeBackgroundSceneNote.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/physics/Collider.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"

void OfficeBackgroundSceneNote::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_audioSource)
        _audioSource = engine::Ref(GetComponent<engine::audio::AudioSource>());
    if (!_collider)
        _collider = engine::Ref(GetComponent<engine::Collider>());
    BackgroundEggGrant::MakeInteractable(gameObject());
    // Asked only on creation: a note hidden here is not shown again by this class when the cool
    // egg is found later.
    if (!BackgroundEggGrant::IsUnlocked(EggID::Cool) || BackgroundEggGrant::IsUnlocked(EggID::Office))
        gameObject().SetActive(false);
}

void OfficeBackgroundSceneNote::OnPointerClick(engine::ui::PointerEventData&)
{
    engine::Collider* collider = _collider.Get();
    if (!BackgroundEggGrant::IsViewingBackground() || (collider && !collider->enabled()))
        return;
    StartRoutine(TapRoutine());
}

engine::Routine OfficeBackgroundSceneNote::TapRoutine()
{
    if (engine::audio::AudioSource* source = _audioSource.Get())
        source->Play();
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    engine::Transform& own = transform();
    // Start and end are fixed before the tween, so each step sets an absolute position and no
    // error builds up.
    const glm::vec3 start = own.localPosition();
    glm::vec3 end;
    float endScale = 1;
    if (_isEgg) {
        end = start + own.up() * EGG_RISE;
    } else {
        const int drop = engine::Services::Rng().Range(8, 12);
        end = start - own.up() * static_cast<float>(drop);
        endScale = 0;
    }
    // The tween value is linear and the SineOut curve is applied inside. Halfway the curve gives
    // about 0.71, so an egg note has risen about 5.7 of its 8 units, while a plain note has shrunk
    // to about 0.29.
    co_await TweenValue(0, 1, MOVE_TIME, Easing::Type::Linear, [this, start, end, endScale](float v) {
        transform().SetLocalPosition(Easing::Vector3Ease(Easing::Type::SineOut, start, end, v));
        transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::SineOut, 1, endScale, v)));
    });
    if (!_isEgg) {
        gameObject().SetActive(false);
        co_return;
    }
    // The egg is granted before the pause and the shrinking, which are only for show.
    BackgroundEggGrant::ShowInHUD(BackgroundEggGrant::Grant(EggID::Office));
    co_await WaitForSeconds(1.f);
    co_await TweenValue(0, 1, MOVE_TIME, Easing::Type::SineOut,
        [this](float v) { transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::SineOut, 1, 0, v))); });
    gameObject().SetActive(false);
}

void OfficeBackgroundSceneNote::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_isEgg", _isEgg);
    visitor.Field("_audioSource", _audioSource);
    visitor.Field("_collider", _collider);
}
