/*
 * Runs two independent props, each driven by its own state field. At creation every prop is set up
 * either as finished, when its egg is already unlocked, or as Ready with its rest position
 * recorded. In Ready, the per-frame updates write that rest position plus an offset, so the motion
 * never accumulates. Enough taps or enough shaking start a routine, which leaves Ready first so
 * that the update stops writing the position its tween now drives, then grants the egg.
 */
#include "world/props/TropicalBackgroundScene.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/Layers.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/PerlinNoise.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"
#include "world/props/BackgroundPropTapRelay.h"

#include <algorithm>

namespace {

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

// Callers pass a t that their tween has already eased, so Linear here keeps the curve from being
// applied twice.
glm::quat Unclamped(const glm::quat& from, const glm::quat& to, float t)
{
    return Easing::QuaternionEase(Easing::Type::Linear, from, to, t);
}

} // namespace

void TropicalBackgroundScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    SetUpCoconut();
    SetUpVolcano();
}

void TropicalBackgroundScene::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Leaving the background freezes both props: the coconut's shake strength and the volcano's
    // total neither grow nor decay until it is viewed again.
    if (!BackgroundEggGrant::IsViewingBackground())
        return;
    UpdateCoconut();
    UpdateVolcano();
}

// -- the coconut --------------------------------------------------------------------------------

void TropicalBackgroundScene::SetUpCoconut()
{
    engine::GameObject* coconut = _coconut.Get();
    if (!coconut)
        return;
    // A coconut whose egg is already unlocked is posed open on the ground and gets no collider or
    // tap relay here.
    if (BackgroundEggGrant::IsUnlocked(EggID::Coconut)) {
        _coconutState = CoconutState::Complete;
        coconut->transform().SetLocalPosition(COCONUT_END_POSITION);
        if (engine::GameObject* right = _coconutRight.Get())
            right->transform().SetLocalEulerAngles(COCONUT_END_ROTATION_R);
        if (engine::GameObject* left = _coconutLeft.Get())
            left->transform().SetLocalEulerAngles(COCONUT_END_ROTATION_L);
        return;
    }
    _coconutState = CoconutState::Ready;
    // This is a world position, unlike COCONUT_END_POSITION, which is local; CoconutFall has to
    // bridge the two.
    _coconutStartPosition = coconut->transform().position();
    // Each axis reads the same noise at its own time offset, so the three do not move in step.
    _coconutSeeds = { 100, 300, 10 };
    engine::SphereCollider& collider = coconut->AddComponent<engine::SphereCollider>();
    collider.SetRadius(COCONUT_RADIUS);
    _coconutCollider = engine::Ref(&collider);
    coconut->SetLayer(static_cast<int>(Layers::BackgroundInteractable));
    // A relay already on the object is reused, so that one tap does not arrive through two of
    // them.
    BackgroundPropTapRelay* relay = coconut->GetComponent<BackgroundPropTapRelay>();
    if (!relay)
        relay = &coconut->AddComponent<BackgroundPropTapRelay>();
    relay->OnTapEvent.Join(engine::Handler<>(this, &TropicalBackgroundScene::OnCoconutTapped));
}

void TropicalBackgroundScene::UpdateCoconut()
{
    engine::GameObject* coconut = _coconut.Get();
    if (!coconut || _coconutState != CoconutState::Ready)
        return;
    _coconutShake = MathUtils::FrameLerp(_coconutShake, COCONUT_SHAKE_TIME, false);
    const float t = GameTime();
    // A sample of 0.5 gives no offset, 0 gives -2.5 and 1 gives 2.5; the result is then scaled by
    // the shake strength, so at strength 0 the coconut rests exactly at its start.
    auto noise = [t](float seed) { return PerlinNoise::Sample((t + seed) * 6.f, 0) * 5.f - 2.5f; };
    const glm::vec3 offset(noise(_coconutSeeds.x), noise(_coconutSeeds.y), noise(_coconutSeeds.z));
    coconut->transform().SetPosition(_coconutStartPosition + offset * _coconutShake);
}

void TropicalBackgroundScene::OnCoconutTapped()
{
    // Like every other prop, the coconut counts taps only while the background is viewed.
    if (_coconutState != CoconutState::Ready || !BackgroundEggGrant::IsViewingBackground())
        return;
    // A tap resets the strength to full rather than adding to it, so quick tapping cannot push the
    // coconut further out.
    _coconutShake = 1;
    engine::Random& random = engine::Services::Rng();
    _coconutSeeds
        = { static_cast<float>(random.Range(0, 500)), static_cast<float>(random.Range(0, 500)), static_cast<float>(random.Range(0, 500)) };
    ++_coconutClickCount;
    AudioManager::PlaySFX("bg_tropical_coconut_tap");
    // The tenth tap still shakes and sounds like the others before the fall begins; the state
    // check above then turns later taps away.
    if (_coconutClickCount >= COCONUT_TAPS)
        StartRoutine(CoconutFall());
}

engine::Routine TropicalBackgroundScene::CoconutFall()
{
    // Must come before the tween, or UpdateCoconut would pull the coconut back to its start each
    // frame.
    _coconutState = CoconutState::Animating;
    _coconutShake = 0;
    // Drops any shake offset left by the last tap, so that the local position read next is the
    // true rest position.
    if (engine::GameObject* coconut = _coconut.Get())
        coconut->transform().SetPosition(_coconutStartPosition);
    const glm::vec3 from = _coconut ? _coconut->transform().localPosition() : glm::vec3(0);
    // v runs linearly because each axis applies its own curve: x slides out smoothly while z drops
    // with a bounce, and y keeps its start value. The reference is fetched again at each step, as
    // the object may go away during the tween.
    co_await TweenValue(0, 1, 1.f, Easing::Type::Linear, [this, from](float v) {
        if (engine::GameObject* coconut = _coconut.Get())
            coconut->transform().SetLocalPosition({ Easing::Ease(Easing::Type::SineOut, from.x, COCONUT_END_POSITION.x, v), from.y,
                Easing::Ease(Easing::Type::BounceOut, from.z, COCONUT_END_POSITION.z, v) });
    });
    co_await WaitForSeconds(0.4f);
    // The identity used for an absent half is never applied, since the tween skips that half.
    const glm::quat rightFrom = _coconutRight ? _coconutRight->transform().localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat leftFrom = _coconutLeft ? _coconutLeft->transform().localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat rightTo = engine::Transform::EulerToQuaternion(COCONUT_END_ROTATION_R);
    const glm::quat leftTo = engine::Transform::EulerToQuaternion(COCONUT_END_ROTATION_L);
    co_await TweenValue(0, 1, 0.4f, Easing::Type::SineOut, [=, this](float v) {
        if (engine::GameObject* right = _coconutRight.Get())
            right->transform().SetLocalRotation(Unclamped(rightFrom, rightTo, v));
        if (engine::GameObject* left = _coconutLeft.Get())
            left->transform().SetLocalRotation(Unclamped(leftFrom, leftTo, v));
    });
    BackgroundEggGrant::ShowInHUD(BackgroundEggGrant::Grant(EggID::Coconut));
    // It stays Animating: neither taps nor shaking move it again.
}

// -- the volcano --------------------------------------------------------------------------------

void TropicalBackgroundScene::SetUpVolcano()
{
    engine::GameObject* volcano = _volcano.Get();
    if (!volcano)
        return;
    // Only Ready reacts to shaking, so a volcano whose egg is unlocked stays still.
    _volcanoState = BackgroundEggGrant::IsUnlocked(EggID::Fire) ? VolcanoState::Complete : VolcanoState::Ready;
    _volcanoStartPosition = volcano->transform().localPosition();
    if (engine::ParticleSystem* smoke = _volcanoSmokeParticles.Get()) {
        // As a child of the volcano, the smoke follows it while it sinks and trembles.
        smoke->transform().SetParent(&volcano->transform());
        // UpdateVolcano returns early for a finished volcano, so its smoke has to be started here.
        if (_volcanoState == VolcanoState::Complete)
            smoke->Play();
    }
}

void TropicalBackgroundScene::UpdateVolcano()
{
    engine::GameObject* volcano = _volcano.Get();
    if (!volcano || _volcanoState != VolcanoState::Ready)
        return;
    const float now = GameTime();
    const float delta = engine::Time::DeltaTime();
    // Shaking adds real frame time to the total. A pause of up to half a second leaves the total
    // as it is, so short gaps in the shaking cost nothing.
    if (PlayerInput::IsShaking()) {
        _volcanoShakeTimeTotal += delta;
        _previousVolcanoShakeTime = now;
    } else if (now - _previousVolcanoShakeTime > VOLCANO_SHAKE_RETURN_DELAY) {
        // After the pause the total falls quickly towards 0: a frame of 0.02 s takes away a fifth
        // of it. The clamp keeps a long frame from overshooting below 0; 0.25 s would give 2.5,
        // which becomes 1 and lands on 0.
        _volcanoShakeTimeTotal = std::lerp(_volcanoShakeTimeTotal, 0.f, std::clamp(delta * VOLCANO_SHAKE_RETURN_SPEED, 0.f, 1.f));
    }
    // The look peaks at 8 s while the reward needs 10, so the last two seconds play at full depth
    // and tremble.
    const float c = std::clamp(_volcanoShakeTimeTotal / VOLCANO_VISUAL_SHAKE_TIME_MAX, 0.f, 1.f);
    // SineIn starts gently: at 4 s c is 0.5 and the volcano has sunk about 10 of its 35 units.
    const float sink = Easing::Ease(Easing::Type::SineIn, 0, VOLCANO_SHAKE_Y_OFFSET, c);
    // The tremble is centred on 0 and grows with c: at c = 0.5 a sample of 1 gives +5 and a sample
    // of 0 gives -5.
    const float wobble = c * (PerlinNoise::Sample(now * VOLCANO_SHAKE_SPEED, 0) * VOLCANO_SHAKE_MAGNITUDE - VOLCANO_SHAKE_MAGNITUDE * 0.5f);
    volcano->transform().SetLocalPosition(_volcanoStartPosition + glm::vec3(0, 0, sink + wobble));
    if (engine::ParticleSystem* smoke = _volcanoSmokeParticles.Get()) {
        // Smoke begins once the total passes 0.8 s. Checking isPlaying avoids calling Play or Stop
        // again on each frame.
        const bool smoking = c > 0.1f;
        if (smoking && !smoke->isPlaying())
            smoke->Play();
        else if (!smoking && smoke->isPlaying())
            smoke->Stop();
    }
    if (_volcanoShakeTimeTotal >= VOLCANO_REWARD_SHAKE_TIME_MAX)
        StartRoutine(Erupt());
}

engine::Routine TropicalBackgroundScene::Erupt()
{
    _volcanoState = VolcanoState::Animating;
    // The spring starts from wherever the sinking and trembling left the volcano.
    const glm::vec3 from = _volcano ? _volcano->transform().localPosition() : _volcanoStartPosition;
    const glm::vec3 to = _volcanoStartPosition;
    AudioManager::PlaySFX("bg_tropical_volcano_explode");
    // ElasticOut passes 1 before it settles, so the volcano jumps beyond its rest position and
    // swings back; the plain arithmetic lets it do so.
    co_await TweenValue(0, 1, 1.1f, Easing::Type::ElasticOut, [this, from, to](float v) {
        if (engine::GameObject* volcano = _volcano.Get())
            volcano->transform().SetLocalPosition(from + (to - from) * v);
    });
    BackgroundEggGrant::ShowInHUD(BackgroundEggGrant::Grant(EggID::Fire));
    co_await engine::WaitFrame {};
    // The smoke is left running, which matches how SetUpVolcano shows a finished volcano.
    _volcanoState = VolcanoState::Complete;
}

void TropicalBackgroundScene::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_coconut", _coconut);
    visitor.Field("_coconutLeft", _coconutLeft);
    visitor.Field("_coconutRight", _coconutRight);
    visitor.Field("_volcano", _volcano);
    visitor.Field("_volcanoSmokeParticles", _volcanoSmokeParticles);
}
