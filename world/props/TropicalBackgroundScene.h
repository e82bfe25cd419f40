#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"

#include <glm/glm.hpp>

// The tropical island's two hidden eggs: the coconut, which shakes at each tap and falls and splits on
// the tenth, giving the coconut egg; and the volcano, which sinks and trembles while the phone is
// shaken and erupts after ten seconds of nearly continuous shaking, giving the fire egg. Both act only
// while the background is viewed.
class TropicalBackgroundScene : public AbstractBehaviour {
public:
    enum class CoconutState : int { Ready = 0, Animating = 1, Complete = 2 };
    enum class VolcanoState : int { Ready = 0, Animating = 1, Complete = 2 };

    static inline const glm::vec3 COCONUT_END_POSITION { 47, 19, 10 };
    static inline const glm::vec3 COCONUT_END_ROTATION_R { -56, 28, -52 };
    static inline const glm::vec3 COCONUT_END_ROTATION_L { 46, -36, -50 };
    static constexpr int COCONUT_TAPS = 10;
    static constexpr float COCONUT_RADIUS = 5.f;
    static constexpr float COCONUT_SHAKE_TIME = 0.5f;

    static constexpr float VOLCANO_VISUAL_SHAKE_TIME_MAX = 8.f;
    static constexpr float VOLCANO_REWARD_SHAKE_TIME_MAX = 10.f;
    static constexpr float VOLCANO_SHAKE_Y_OFFSET = -35.f;
    static constexpr float VOLCANO_SHAKE_SPEED = 9.f;
    static constexpr float VOLCANO_SHAKE_MAGNITUDE = 20.f;
    static constexpr float VOLCANO_SHAKE_RETURN_DELAY = 0.5f;
    static constexpr float VOLCANO_SHAKE_RETURN_SPEED = 10.f;

    CoconutState CurrentCoconutState() const { return _coconutState; }
    int CoconutClickCount() const { return _coconutClickCount; }
    VolcanoState CurrentVolcanoState() const { return _volcanoState; }
    float VolcanoShakeTimeTotal() const { return _volcanoShakeTimeTotal; }

    // A tap on the coconut (its collider hands it here).
    void OnCoconutTapped();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void SetUpCoconut();
    void SetUpVolcano();
    void UpdateCoconut();
    void UpdateVolcano();
    engine::Routine CoconutFall();
    engine::Routine Erupt();

    engine::Ref<engine::GameObject> _coconut;
    engine::Ref<engine::GameObject> _coconutLeft;
    engine::Ref<engine::GameObject> _coconutRight;
    engine::Ref<engine::SphereCollider> _coconutCollider;
    float _coconutShake = 0;
    glm::vec3 _coconutStartPosition { 0 };
    glm::vec3 _coconutSeeds { 0 };
    int _coconutClickCount = 0;
    CoconutState _coconutState = CoconutState::Ready;

    engine::Ref<engine::GameObject> _volcano;
    engine::Ref<engine::ParticleSystem> _volcanoSmokeParticles;
    glm::vec3 _volcanoStartPosition { 0 };
    float _volcanoShakeTimeTotal = 0;
    float _previousVolcanoShakeTime = 0;
    VolcanoState _volcanoState = VolcanoState::Ready;
};
