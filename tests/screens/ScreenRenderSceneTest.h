#pragma once

#include "engine/render/RenderSystem.h"
#include "foundation/settings/SettingsData.h"
#include "tests/screens/ScreenSceneTest.h"
#include "tests/support/SharedHeadlessContext.h"

// The screen scene drawn for real: one headless context for the suite, the render system in the run,
// and the screen's drop shadow and motion blur off so that pictures compare texel for texel.
class ScreenRenderSceneTest : public ScreenSceneTest {
protected:
    static constexpr int FRAME_SIZE = 128;

    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
        SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    }
};
