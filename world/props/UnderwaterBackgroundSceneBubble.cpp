/*
 * Nothing moves or reacts until Setup has been called. From then on OnFrame raises the bubble and
 * drives its scale from one value that climbs during its life and falls afterwards. A tap hands
 * the scale over to Pop, and either path ends by destroying the object.
 */
#include "world/props/UnderwaterBackgroundSceneBubble.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/math/MathUtils.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"

namespace {

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

void UnderwaterBackgroundSceneBubble::Setup(float speed, float size, bool containsEgg)
{
    _speed = speed;
    _size = size;
    _containsEgg = containsEgg;
    _initialized = true;
    _value = 0;
    _timeOfDeath = GameTime() + LIFE_TIME;
    transform().SetLocalScale(glm::vec3(0));
    if (!_collider)
        _collider = engine::Ref(GetComponent<engine::Collider>());
    // An unlocked egg overrides the caller's request, so the spawner need not check for it.
    if (BackgroundEggGrant::IsUnlocked(EggID::Water))
        _containsEgg = false;
    if (engine::GameObject* egg = _egg.Get())
        egg->SetActive(_containsEgg);
}

void UnderwaterBackgroundSceneBubble::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_initialized)
        return;
    engine::Transform& own = transform();
    glm::vec3 position = own.position();
    position.y += _speed * engine::Time::DeltaTime();
    own.SetPosition(position);
    // A tapped bubble keeps rising, but Pop now owns its scale and its end, so its lifetime no
    // longer counts.
    if (_tapped)
        return;
    if (GameTime() < _timeOfDeath) {
        _value = MathUtils::FrameLerp(_value, SWELL_TIME, true);
        // ElasticOut makes the bubble swell briefly past _size before settling.
        own.SetLocalScale(glm::vec3(_size * Easing::Ease(Easing::Type::ElasticOut, 0, 1, _value)));
        return;
    }
    // Shrinking starts from the current value and is linear in scale; below one hundredth of full
    // size the bubble is removed.
    _value = MathUtils::FrameLerp(_value, SHRINK_TIME, false);
    own.SetLocalScale(glm::vec3(_size * _value));
    if (_value < 0.01f)
        engine::Destroy(gameObject());
}

void UnderwaterBackgroundSceneBubble::OnPointerClick(engine::ui::PointerEventData&)
{
    if (!_initialized || _tapped || !BackgroundEggGrant::IsViewingBackground())
        return;
    StartRoutine(Pop());
}

engine::Routine UnderwaterBackgroundSceneBubble::Pop()
{
    // Set first, so that a second click cannot start another Pop and OnFrame stops writing the
    // scale.
    _tapped = true;
    AudioManager::PlaySFX("bg_underwater_bubble_tapped");
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    // The pop grows the bubble by 30% of its size at the tap, so a half-swollen one stays in
    // proportion.
    const glm::vec3 scale = transform().localScale();
    co_await TweenValue(1, 1.3f, 0.07f, Easing::Type::SineIn, [this, scale](float v) { transform().SetLocalScale(scale * v); });
    if (_containsEgg) {
        co_await WaitForSeconds(EGG_DELAY);
        BackgroundEggGrant::ShowInHUD(BackgroundEggGrant::Grant(EggID::Water));
    }
    // Destruction comes last because the routine uses this object until the egg has been granted.
    engine::Destroy(gameObject());
}

void UnderwaterBackgroundSceneBubble::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_egg", _egg);
    visitor.Field("_collider", _collider);
}
