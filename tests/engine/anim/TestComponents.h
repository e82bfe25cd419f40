#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/ISpriteTarget.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Records the animation events it handles ("PlaySFX") with the frame they arrived in.
class EventRecorder final : public engine::Component, public engine::AnimationEventReceiver {
public:
    struct Received {
        std::string key;
        std::uint64_t frame;
    };

    bool OnAnimationEvent(const engine::AnimationEvent& event) override
    {
        if (event.functionName != "PlaySFX")
            return false;
        received.push_back({ event.stringParameter, engine::Time::FrameCount() });
        return true;
    }

    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const auto& entry : received)
            keys.push_back(entry.key);
        return keys;
    }

    std::vector<Received> received;
};

// Shows sprites for clips and remembers every swap.
class SpriteRecorder final : public engine::Component, public engine::ISpriteTarget {
public:
    void SetAnimatedSprite(std::string_view sheet, std::string_view frame) override
    {
        shown.push_back(std::string(sheet) + ":" + std::string(frame));
    }

    std::vector<std::string> shown;
};

// A component with serialised fields and a registered "alpha" property for clips to drive.
class Gauge final : public engine::Component {
public:
    void Fields(engine::FieldVisitor& visitor) override
    {
        visitor.Field("_level", level);
        visitor.Field("_tint", tint);
    }

    void SetAlpha(float value)
    {
        alpha = value;
        ++alphaWrites;
    }

    float level = 0;
    glm::vec4 tint { 1 };
    float alpha = 1;
    int alphaWrites = 0;
};
