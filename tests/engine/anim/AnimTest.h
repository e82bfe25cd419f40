#pragma once

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

// A runtime per test with the animation test assets as the resource root.
class AnimTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        run().UseAssets(ANIM_TEST_ASSETS);
    }

    // A controller from JSON text kept for the test; fails the test when it does not parse.
    const engine::AnimatorController& Controller(std::string_view json)
    {
        _controllers.push_back(engine::AnimatorController::Parse(json, "test controller"));
        EXPECT_NE(_controllers.back(), nullptr);
        return *_controllers.back();
    }

private:
    std::vector<std::unique_ptr<engine::AnimatorController>> _controllers;
};
