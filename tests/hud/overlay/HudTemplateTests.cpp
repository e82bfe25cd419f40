/*
 * Loads the authored HUD template and checks that its parts are present and wired, then that the
 * HUD appears once play has begun. The fixture registers the overlay, panel and localisation types
 * on top of the button types from HudTest, because the template uses components from all of these
 * groups. The single test goes from load errors to scaling, to the parts, and last to the slide-in
 * driven by the scene and the progress flags.
 */
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasScaler.h"
#include "foundation/core/MainScene.h"
#include "hud/buttons/UIBackgroundCameraPanel.h"
#include "hud/buttons/UIDeviceButton.h"
#include "hud/buttons/UIGiftButton.h"
#include "hud/buttons/UIHelpButton.h"
#include "hud/buttons/UIReviverButton.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/overlay/SafeFullScreenRect.h"
#include "hud/overlay/UIFader.h"
#include "hud/overlay/UIManager.h"
#include "hud/panels/RegisterHudPanelTypes.h"
#include "localisation/RegisterTypes.h"
#include "tests/hud/overlay/HudTest.h"

namespace {

class HudTemplateTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        RegisterHudOverlayTypes();
        RegisterHudPanelTypes();
        RegisterLocalisationTypes();
    }
};

TEST_F(HudTemplateTest, TheAuthoredHudHasEveryPartWiredAndScalesWithTheWindowHeight)
{
    // The capture has to exist before the load, so that errors from both loading and instantiating
    // are counted.
    engine::LogCapture log;
    engine::GameObject* prototype = engine::Templates::Load("UI/HUD/HUD");
    ASSERT_NE(prototype, nullptr);
    engine::GameObject& hud = engine::Instantiate(*prototype);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every type and field of the template reads";

    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->Fader(), nullptr);
    EXPECT_FLOAT_EQ(manager->Fader()->Alpha(), 0);
    auto* scaler = hud.GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), engine::ui::ScaleMode::ScaleWithScreenSize);
    // A match of 1 scales by height alone: a window twice as wide but equally high keeps the same
    // scale.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);

    // Comparing whole vectors checks number and order together: a missing, doubled or swapped
    // device button fails.
    std::vector<PlayerInput::Button> deviceButtons;
    for (const UIDeviceButton* button : hud.GetComponentsInChildren<UIDeviceButton>(true))
        deviceButtons.push_back(button->Button());
    EXPECT_EQ(deviceButtons,
        (std::vector<PlayerInput::Button> { PlayerInput::Button::Left, PlayerInput::Button::Center, PlayerInput::Button::Right }));
    EXPECT_EQ(hud.GetComponentsInChildren<UIHelpButton>(true).size(), 1u);
    EXPECT_EQ(hud.GetComponentsInChildren<UIReviverButton>(true).size(), 1u);
    EXPECT_EQ(hud.GetComponentsInChildren<UIGiftButton>(true).size(), 1u);
    EXPECT_EQ(hud.GetComponentsInChildren<UIBackgroundCameraPanel>(true).size(), 1u);
    EXPECT_EQ(hud.GetComponentsInChildren<SafeFullScreenRect>(true).size(), 1u);

    // A started scene with the tutorial's flags shows the top bar, the buttons and the goal list.
    auto& scene = engine::GameObject::Create("MainScene").AddComponent<MainScene>();
    scene.IsStarted = true;
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Phone);
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Device_Buttons);
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Goal_List);
    // Forty frames are about 1.3 s, time for the top, bottom and left parts to arrive fully.
    Frames(40);
    EXPECT_FLOAT_EQ(manager->VisibleInfluenceTop(), 1);
    EXPECT_FLOAT_EQ(manager->VisibleInfluenceBottom(), 1);
    EXPECT_FLOAT_EQ(manager->VisibleInfluenceLeft(), 1);
}

} // namespace
