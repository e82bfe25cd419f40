#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

// A satellite that crosses the space station's sky once a minute and beeps once a second while the
// background is viewed and the tech egg is still hidden, loudest at one spot of its path: a hint.
class SpaceStationBackgroundSceneSatellite : public AbstractBehaviour {
public:
    static constexpr float PASS_TIME = 60.f;
    static constexpr float SPEED = 25.f;
    static constexpr float FIRST_PASS_SHIFT = 200.f;
    static constexpr float LOUDEST_X = -80.f;
    static constexpr float HEARD_WITHIN = 65.f;
    static constexpr float MAX_VOLUME = 0.5f;
    static constexpr float BLIP_INTERVAL = 1.f;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void ResetPass();
    void Blip();

    glm::vec3 _startPosition { 0 };
    float _nextResetTime = 0;
    float _nextBlipTime = 0;
    engine::Ref<engine::audio::AudioSource> _audioSource;
};
