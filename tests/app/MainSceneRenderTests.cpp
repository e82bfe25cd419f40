// The real main scene as the program starts it, drawn through EGL and compared with a reference
// picture within a tolerance, and touched through the main camera as the mouse touches it.
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "foundation/extensions/Layers.h"
#include "foundation/scenes/SceneUtility.h"
#include "localisation/Localizer.h"
#include "localisation/SystemLanguage.h"
#include "pet/CreatureDataContainer.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "pet/view/DeviceBatteryTab.h"
#include "tests/app/HeadlessGameTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class MainSceneRenderTest : public HeadlessGameTest<320, 180> {
protected:
    // Levels the player up until `count` device slots show.
    static void UnlockSlots(int count)
    {
        PlayerData& player = PlayerData::Data();
        while (player.GetDeviceSlotsVisibleCount() < count && player.PlayerLevel() < 20)
            player.AddExperience(1'000'000);
        ASSERT_EQ(player.GetDeviceSlotsVisibleCount(), count);
    }

    // Presses the mouse at `from` and drags it to `to` over twelve frames, still held.
    void PressAndDrag(engine::input::ScriptedInputBackend& input, glm::vec3 from, glm::vec3 to)
    {
        input.PointerDown(engine::input::Touch::MOUSE_FINGER_ID, glm::vec2(from));
        Frame();
        for (int step = 1; step <= 12; ++step) {
            input.PointerMove(
                engine::input::Touch::MOUSE_FINGER_ID, glm::mix(glm::vec2(from), glm::vec2(to), static_cast<float>(step) / 12.f));
            Frame();
        }
    }
};

} // namespace

TEST_F(MainSceneRenderTest, ThreeUnlockedSlotsWithTheMiddleOneFocused)
{
    UnlockSlots(3);
    PlayerData::Data().SetFocusedDeviceIndex(1);
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    // Play starts a second in, then the camera flies from the start view to the devices for 2.8 s.
    Frames(150);

    DeviceManager* manager = DeviceManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentIndex(), 1);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(manager->GetDevice(slot)->IsViewLoaded()) << "slot " << slot;
    // After the first second only the focused device's screen camera still draws.
    int drawingScreens = 0;
    for (const engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
        if (camera->gameObject().layer() == static_cast<int>(Layers::DeviceScreen) && camera->isActiveAndEnabled())
            ++drawingScreens;
    EXPECT_EQ(drawingScreens, 1);
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), "main_scene_three_slots");
}

// A returning player (the first egg has hatched, so the view starts zoomed in) whose focused slot
// holds an egg: the device fills the view and its screen shows the egg.
TEST_F(MainSceneRenderTest, AZoomedInDeviceShowsItsEggOnTheScreen)
{
    PlayerData::Data().SetProgressFlag(ProgressFlag::Hatched_A_Zof);
    CreatureDataContainer(PlayerData::Data().CurrentDevicesData().GetSlot(0).creatureData).Init(EggID::Plain);
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(150);
    DeviceManager* manager = DeviceManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentDevice()->Data()->CreatureRecord().EggID(), EggID::Plain);
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f);
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), "main_scene_zoomed_egg");
}

// The mouse is a touch that reaches the devices' colliders through the main camera: a new player
// drags the first device's battery tab out, which powers the device on and zooms the view in.
TEST_F(MainSceneRenderTest, DraggingTheBatteryTabOutWithTheMousePullsIt)
{
    engine::input::ScriptedInputBackend& input = engine::input::ScriptedInputBackend::Install();
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(150);
    DeviceManager* manager = DeviceManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 0.f);
    const auto tabs = engine::FindObjectsOfType<DeviceBatteryTab>();
    ASSERT_EQ(tabs.size(), 1u) << "the new player's one device wears a battery tab";
    DeviceBatteryTab& tab = *tabs.front();
    const engine::Camera& camera = *manager->DeviceCamera()->Camera();
    const engine::Transform& grip = tab.Tab()->transform();
    const glm::vec3 from = camera.WorldToScreenPoint(grip.position());
    const glm::vec3 to = camera.WorldToScreenPoint(tab.transform().position() + tab.transform().forward() * 1.4f);

    PressAndDrag(input, from, to);
    EXPECT_EQ(tab.CurrentState(), DeviceBatteryTab::State::Pulled) << "pulled " << tab.Value();
    input.PointerUp(engine::input::Touch::MOUSE_FINGER_ID, glm::vec2(to));
    Frames(60);
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f);
    EXPECT_EQ(manager->CurrentIndex(), 0) << "a drag on a device is no swipe";
}

// A press on the tab that moves out far enough pulls it, in either direction of writing, however far
// the finger already went in the frame of the press (a slow frame on a new player's first start) and
// whatever the frame rate. Each case is a new player's first start, in the system's language.
class BatteryTabFirstStartTest : public MainSceneRenderTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        Brackle::Localisation::SystemLanguage::SetOverride(std::nullopt);
        MainSceneRenderTest::TearDown();
    }
};

TEST_P(BatteryTabFirstStartTest, APressOnTheTabThatMovesOutFarEnoughPullsIt)
{
    struct Drag {
        float firstShare; // of the drag, already made in the frame of the press
        float frameTime;
    };
    const Drag drags[] = {
        { 0, 1.f / 60 },
        { 0, 1.f / 30 },
        { 0, 1.f / 6 },
        { 0.35f, 1.f / 60 },
        { 0.35f, 1.f / 30 },
        { 0.35f, 1.f / 6 },
        { 1, 1.f / 30 },
        { 1, 1.f / 6 },
    };
    Brackle::Localisation::SystemLanguage::SetOverride(std::string(GetParam()));
    engine::input::ScriptedInputBackend& input = engine::input::ScriptedInputBackend::Install();
    constexpr int FINGER = engine::input::Touch::MOUSE_FINGER_ID;
    for (const Drag& drag : drags) {
        SCOPED_TRACE(std::to_string(std::lround(drag.firstShare * 100)) + "% of the drag with the press, "
            + std::to_string(std::lround(1 / drag.frameTime)) + " frames a second");
        PlayerData::Data() = PlayerData();
        engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        Frames(50, 0.1f);
        ASSERT_EQ(Localizer::CurrentLanguageName(), GetParam());
        const auto tabs = engine::FindObjectsOfType<DeviceBatteryTab>();
        ASSERT_EQ(tabs.size(), 1u);
        DeviceBatteryTab& tab = *tabs.front();
        const engine::Camera& camera = *DeviceManager::Instance()->DeviceCamera()->Camera();
        const glm::vec2 from(camera.WorldToScreenPoint(tab.Tab()->transform().position()));
        const glm::vec2 to(camera.WorldToScreenPoint(tab.transform().position() + tab.transform().forward() * 1.4f));
        const glm::vec2 first = glm::mix(from, to, drag.firstShare);

        input.PointerDown(FINGER, from);
        input.PointerMove(FINGER, first);
        Frame(drag.frameTime);
        const int steps = std::max(1, static_cast<int>(std::lround(0.4f / drag.frameTime)));
        for (int step = 1; step <= steps; ++step) {
            input.PointerMove(FINGER, glm::mix(first, to, static_cast<float>(step) / static_cast<float>(steps)));
            Frame(drag.frameTime);
        }
        input.PointerUp(FINGER, to);
        Frames(3, drag.frameTime);
        EXPECT_EQ(tab.CurrentState(), DeviceBatteryTab::State::Pulled)
            << "from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BatteryTabFirstStartTest, ::testing::Values("English", "Arabic"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A returning player (zoomed in) puts a new device into the slot a buried creature freed, as the
// phone's devices app does: the whole pull, out to where the tab snaps off, lies inside the frame,
// and the mouse pulls it there, which powers the device on and opens egg selection.
TEST_F(MainSceneRenderTest, AFreedSlotsNewDeviceHasItsTabPulledInsideTheFrame)
{
    PlayerData::Data().SetProgressFlag(ProgressFlag::Hatched_A_Zof);
    PlayerData::Data().CurrentDevicesData().GetSlot(0).deviceSkinID = "none";
    engine::input::ScriptedInputBackend& input = engine::input::ScriptedInputBackend::Install();
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(150);
    DeviceManager* manager = DeviceManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f);
    Device& device = *manager->CurrentDevice();
    ASSERT_EQ(device.Screen()->CurrentScreenID(), Screens::Start);
    EXPECT_TRUE(engine::FindObjectsOfType<DeviceBatteryTab>().empty()) << "the empty slot has no tab";

    device.Data()->SetDeviceSkin("zof-sunset");
    Frames(60);
    const auto tabs = engine::FindObjectsOfType<DeviceBatteryTab>();
    ASSERT_EQ(tabs.size(), 1u) << "the new device wears a battery tab";
    DeviceBatteryTab& tab = *tabs.front();
    const engine::Camera& camera = *manager->DeviceCamera()->Camera();
    const glm::vec3 from = camera.WorldToScreenPoint(tab.Tab()->transform().position());
    const float snap = DeviceBatteryTab::VALUE_MAX * DeviceBatteryTab::DISTANCE_MAX;
    const glm::vec3 to = camera.WorldToScreenPoint(tab.transform().position() + tab.transform().forward() * (snap + 0.1f));
    ASSERT_TRUE(to.x >= 0 && to.x < FRAME_WIDTH && to.y >= 0 && to.y < FRAME_HEIGHT)
        << "the tab snaps off at " << to.x << ", " << to.y << ", outside the " << FRAME_WIDTH << "x" << FRAME_HEIGHT << " frame";

    PressAndDrag(input, from, to);
    EXPECT_EQ(tab.CurrentState(), DeviceBatteryTab::State::Pulled) << "pulled " << tab.Value();
    input.PointerUp(engine::input::Touch::MOUSE_FINGER_ID, glm::vec2(to));
    Frames(120);
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f) << "the pull zooms back in";
    EXPECT_EQ(device.Screen()->CurrentScreenID(), Screens::Egg_Select);
}
