#pragma once

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "pet/creature/RegisterCreatureTypes.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Takes the "PlaySFX" events of the animator on its object, as the views' animator companions do.
class SoundEventRecorder final : public engine::Component, public engine::AnimationEventReceiver {
public:
    bool OnAnimationEvent(const engine::AnimationEvent& event) override
    {
        if (event.functionName != "PlaySFX")
            return false;
        keys.push_back(event.stringParameter);
        return true;
    }

    std::vector<std::string> keys;
};

// A runtime per test over the packaged assets, with the types the view templates use registered
// (the views and their animator companions among them).
class ViewAnimatorTest : public RuntimeTest {
protected:
    struct View {
        engine::Animator* animator = nullptr;
        engine::SpriteRenderer* sprite = nullptr;
        SoundEventRecorder* sounds = nullptr;
    };

    void SetUp() override
    {
        RuntimeTest::SetUp();
        run().UseAssets(ZOFZOF_ASSETS_DIR);
        RegisterCreatureTypes();
    }

    // A copy of the view template with a recorder beside its animator; empty parts when the template
    // or its animator is missing (the caller's assertions say which).
    View Make(const std::string& templatePath)
    {
        View view;
        const engine::GameObject* prototype = engine::Templates::Load(templatePath);
        if (!prototype)
            return view;
        engine::GameObject& copy = engine::Instantiate(*prototype);
        view.animator = copy.GetComponentInChildren<engine::Animator>();
        if (!view.animator)
            return view;
        view.sprite = view.animator->GetComponent<engine::SpriteRenderer>();
        view.sounds = &view.animator->gameObject().AddComponent<SoundEventRecorder>();
        return view;
    }

    static bool In(const engine::Animator& animator, std::string_view state)
    {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    static std::string Shown(const View& view)
    {
        engine::Sprite* sprite = view.sprite ? view.sprite->sprite() : nullptr;
        return sprite ? sprite->resourcePath() : std::string("(nothing)");
    }

    // Frames covering `seconds` of animation.
    void RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds / FrameDelta)) + 1); }

    // Steps frames until the animator is in `state`; false when it is not there within `seconds`.
    bool Reaches(const engine::Animator& animator, std::string_view state, float seconds)
    {
        for (int frame = 0; frame * FrameDelta <= seconds; ++frame) {
            if (In(animator, state))
                return true;
            Frame();
        }
        return In(animator, state);
    }

    // The warnings and errors logged, one a line; empty when there were none.
    static std::string Problems(const engine::LogCapture& log)
    {
        std::string text;
        for (const auto& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info)
                text += entry.message + "\n";
        return text;
    }

    // The sound triggers the game's sound hub knows, lower-cased as the game looks them up.
    static std::set<std::string> SoundHubTriggers();
    // The frame count of a state of a sprite sheet, from its sidecar; 0 when it has none.
    static int SheetStateFrames(const std::string& sheet, const std::string& state);
};
