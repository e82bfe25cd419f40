// The battery tab of a device on its start screen: the pull, the snap and its events, the spring back,
// the shadow, and the hint's timing.
#include "tests/pet/DeviceViewTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/messaging/Messenger.h"
#include "pet/view/DeviceBatteryTab.h"
#include "pet/view/DeviceBatteryTabHint.h"
#include "pet/view/DeviceViewBatteryTabManager.h"

#include <set>

namespace {

class DeviceBatteryTabTest : public DeviceViewTest {
protected:
    void SetUp() override
    {
        DeviceViewTest::SetUp();
        Messenger::DeviceView_BatteryTabPulled.Join(_pulled);
        Messenger::Camera_ZoomIn.Join(_zoomIns);
    }

    // The devices, the first one waiting on its start screen with its tab out.
    DeviceBatteryTab& MakeTab(int visibleSlots = 1)
    {
        manager = &MakeDevices(visibleSlots);
        device = manager->GetDevice(0);
        EXPECT_FALSE(ModelOf(*device)->BatteryTabManager()->IsReady()) << "a tab before the start screen";
        ScreenOf(*device).GoToScreen(Screens::Start);
        Frame();
        DeviceBatteryTab* tab = ModelOf(*device)->BatteryTabManager()->BatteryTab();
        EXPECT_NE(tab, nullptr);
        raycaster = &mainCamera->gameObject().AddComponent<engine::ui::PhysicsRaycaster>();
        return *tab;
    }

    // A pointer over the tab at `units` out along its pull axis.
    engine::ui::PointerEventData PointerAt(const DeviceBatteryTab& tab, float units) const
    {
        engine::ui::PointerEventData pointer;
        pointer.pointerId = 0;
        pointer.pointerCurrentRaycast.module = engine::Ref<engine::ui::BaseRaycaster>(raycaster);
        pointer.pointerCurrentRaycast.gameObject = engine::Ref<engine::GameObject>(tab.gameObject());
        pointer.pointerCurrentRaycast.worldPosition = tab.transform().TransformPoint(glm::vec3(0.02f, 0.01f, units));
        return pointer;
    }

    static int ActiveColliders(const DeviceBatteryTab& tab)
    {
        int count = 0;
        for (const engine::Collider* collider : tab.gameObject().GetComponentsInChildren<engine::Collider>(true))
            count += collider->enabled() ? 1 : 0;
        return count;
    }

    DeviceManager* manager = nullptr;
    Device* device = nullptr;
    engine::ui::PhysicsRaycaster* raycaster = nullptr;
    std::vector<int> pulled;
    int zoomIns = 0;

private:
    engine::Handler<int> _pulled { [this](int index) { pulled.push_back(index); } };
    engine::Handler<> _zoomIns { [this] { ++zoomIns; } };
};

TEST_F(DeviceBatteryTabTest, AFullPullSnapsAtOnceAndAShortOneSpringsBack)
{
    struct Pull {
        float units; // how far out the one drag goes
        bool release;
        bool hatchedBefore;
        bool snaps;
        int zoomIns;
    };
    const Pull pulls[] = {
        { 1.1f, false, false, true, 1 }, // snaps before the finger is lifted; the first device zooms in
        { 1.3f, true, true, true, 0 },   // later devices do not zoom
        { 1.05f, true, false, false, 0 }, // value 2.1: springs back and keeps its value
    };
    for (const Pull& pull : pulls) {
        SCOPED_TRACE(std::to_string(pull.units));
        RestartScene();
        pulled.clear();
        zoomIns = 0;
        if (pull.hatchedBefore)
            PlayerData::Data().SetProgressFlag(ProgressFlag::Hatched_A_Zof);
        DeviceBatteryTab& tab = MakeTab();
        ASSERT_GT(ActiveColliders(tab), 0);
        ASSERT_NE(tab.Shadow(), nullptr);

        engine::ui::PointerEventData pointer = PointerAt(tab, 0.2f);
        tab.OnBeginDrag(pointer);
        EXPECT_TRUE(tab.IsDragging());
        EXPECT_NEAR(tab.Value(), 0.4f, 1e-4f);
        Frames(3);
        EXPECT_GT(tab.Tab()->transform().localPosition().z, 0.f) << "the tab follows the finger";
        pointer = PointerAt(tab, pull.units);
        tab.OnDrag(pointer);
        EXPECT_NEAR(tab.Value(), pull.units / DeviceBatteryTab::DISTANCE_MAX, 1e-4f);
        Frame();
        if (pull.release)
            tab.OnEndDrag(pointer);

        if (pull.snaps) {
            EXPECT_EQ(tab.CurrentState(), DeviceBatteryTab::State::Pulled);
            EXPECT_TRUE(tab.IsPullComplete());
            EXPECT_FALSE(tab.IsDragging());
            EXPECT_EQ(tab.Value(), 0);
            EXPECT_EQ(pulled, std::vector<int> { 0 });
            EXPECT_EQ(zoomIns, pull.zoomIns);
            EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f);
            EXPECT_EQ(ActiveColliders(tab), 0) << "no collider of the tab answers any more";
            EXPECT_GE(tab.SnapSound()->pitch(), 1.3f);
            EXPECT_LE(tab.SnapSound()->pitch(), 2.0f);
            Frames(4); // the tab flies 4 units out in 0.11 s
            ASSERT_NE(tab.Tab(), nullptr);
            EXPECT_NEAR(tab.Tab()->transform().localPosition().z, DeviceBatteryTab::SNAP_FLY_TO, 1e-4f);
            Frame(); // and is gone
            EXPECT_EQ(tab.Tab(), nullptr);
            EXPECT_EQ(tab.Shadow(), nullptr);
            EXPECT_EQ(ModelOf(*device)->BatteryTabManager()->BatteryTab(), &tab) << "the tab component stays with its model";
        } else {
            Frames(30);
            EXPECT_EQ(tab.CurrentState(), DeviceBatteryTab::State::Ready);
            EXPECT_NEAR(tab.Value(), 2.1f, 1e-4f);
            EXPECT_TRUE(pulled.empty());
            EXPECT_EQ(zoomIns, 0);
            EXPECT_FLOAT_EQ(tab.DragInfluence(), 0);
            EXPECT_NEAR(glm::length(tab.Tab()->transform().localPosition()), 0.f, 1e-5f);
            EXPECT_NEAR(tab.Tab()->transform().localScale().x, 1.f, 1e-5f);
            EXPECT_NEAR(tab.StretchingSound()->volume(), 0.f, 1e-5f) << "silent once the tab stops moving";
        }
    }
}

// The first thing the game asks of a player: a drag of the tab outwards, as a hand makes it, pulls it
// whatever its speed and the frame rate; a nudge does not. The finger goes through the real input
// path at 1280 x 720, from the tab outwards along its pull axis as the camera shows it, and lets go.
TEST_F(DeviceBatteryTabTest, ADragAtAnySpeedAHandMakesPullsTheTab)
{
    struct Drag {
        float pixels;
        float seconds;
        bool pulls;
    };
    const Drag drags[] = {
        { 100, 0.5f, true },
        { 300, 1.2f, true },
        { 240, 3.0f, true },
        { 90, 0.15f, true },
        { 25, 0.5f, false },
    };
    const float frameTimes[] = { 1.f / 30, 1.f / 6 };
    for (const float frameTime : frameTimes)
        for (const Drag& drag : drags) {
            SCOPED_TRACE(std::to_string(drag.pixels) + " px in " + std::to_string(drag.seconds) + " s at " + std::to_string(1 / frameTime)
                + " frames a second");
            RestartScene();
            pulled.clear();
            engine::input::ScriptedInputBackend& input = engine::input::ScriptedInputBackend::Install();
            DeviceBatteryTab& tab = MakeTab();
            // Seen from above at about the distance the game frames a new device from.
            raycaster->SetEnabled(false);
            const engine::Camera& camera = TouchCameraAbove(*ModelOf(*device));
            engine::Screen::SetSize(1280, 720);
            Frame();
            const glm::vec2 from = glm::vec2(camera.WorldToScreenPoint(tab.Tab()->transform().position()));
            const glm::vec2 out = glm::vec2(camera.WorldToScreenPoint(tab.transform().TransformPoint(glm::vec3(0, 0, 1))));
            const glm::vec2 direction = glm::normalize(out - from);

            input.PointerDown(0, from);
            Frame(frameTime);

            const int steps = std::max(1, static_cast<int>(std::lround(drag.seconds / frameTime)));
            for (int step = 1; step <= steps; ++step) {
                input.PointerMove(0, from + direction * (drag.pixels * static_cast<float>(step) / static_cast<float>(steps)));
                Frame(frameTime);
            }
            input.PointerUp(0, from + direction * drag.pixels);
            Frames(3, frameTime);
            EXPECT_EQ(tab.IsPullComplete(), drag.pulls);
            EXPECT_EQ(pulled.size(), drag.pulls ? 1u : 0u);
        }
}

TEST_F(DeviceBatteryTabTest, DragsOfASecondPointerOrOnAnUnfocusedDeviceAreIgnored)
{
    DeviceBatteryTab& tab = MakeTab(2);
    engine::ui::PointerEventData first = PointerAt(tab, 0.2f);
    engine::ui::PointerEventData second = PointerAt(tab, 1.2f);
    second.pointerId = 1;
    tab.OnBeginDrag(first);
    tab.OnBeginDrag(second);
    tab.OnDrag(second);
    EXPECT_NEAR(tab.Value(), 0.4f, 1e-4f);
    tab.OnEndDrag(second);
    EXPECT_TRUE(tab.IsDragging());
    tab.OnEndDrag(first);
    EXPECT_FALSE(tab.IsDragging());

    manager->SetCurrentIndex(1);
    tab.OnBeginDrag(second);
    EXPECT_FALSE(tab.IsDragging());
    Frames(3);
    EXPECT_EQ(tab.CurrentState(), DeviceBatteryTab::State::Ready);
}

// A returning player's view is zoomed in, and there the tab's pull path runs past the frame's edge: a
// device put into a freed slot is framed zoomed out for its pull, as a first device is, and the pull
// zooms back in. A player who zoomed out on their own keeps that view.
TEST_F(DeviceBatteryTabTest, AFreedSlotsNewDeviceIsPulledZoomedOutAndThePullZoomsBackIn)
{
    struct Case {
        const char* name;
        int slot;          // the freed slot given the new device
        float zoom;        // the view's zoom before
        float framedZoom;  // the zoom once the tab is out and its device focused
        float pulledZoom;  // the zoom after the pull
    };
    const Case cases[] = {
        { "focused, zoomed in", 0, 1, 0, 1 },
        { "focused, zoomed out by the player", 0, 0, 0, 0 },
        { "swiped to later", 1, 1, 0, 1 },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        RestartScene();
        pulled.clear();
        zoomIns = 0;
        PlayerData::Data().SetProgressFlag(ProgressFlag::Hatched_A_Zof);
        manager = &MakeDevices(2);
        device = manager->GetDevice(entry.slot);
        // The burial: the device's screen goes to its start screen, then the slot loses its device.
        manager->SetCameraZoom(entry.zoom);
        ScreenOf(*device).GoToScreen(Screens::Start);
        device->Data()->SetDeviceSkin("none");
        WaitForModels();
        EXPECT_FLOAT_EQ(manager->CameraZoom(), entry.zoom) << "the lost device leaves the view alone";

        device->Data()->SetDeviceSkin("zof-sunset");
        WaitForModels();
        Frame();
        DeviceBatteryTab* tab = ModelOf(*device)->BatteryTabManager()->BatteryTab();
        ASSERT_NE(tab, nullptr) << "the new model offers its tab";
        if (entry.slot != manager->CurrentIndex()) {
            EXPECT_FLOAT_EQ(manager->CameraZoom(), entry.zoom) << "an unfocused device leaves the view alone";
            manager->SetCurrentIndex(entry.slot);
            Frame();
        }
        EXPECT_FLOAT_EQ(manager->CameraZoom(), entry.framedZoom);

        raycaster = &mainCamera->gameObject().AddComponent<engine::ui::PhysicsRaycaster>();
        engine::ui::PointerEventData pointer = PointerAt(*tab, 0.2f);
        tab->OnBeginDrag(pointer);
        pointer = PointerAt(*tab, 1.1f);
        tab->OnDrag(pointer);
        Frame();
        EXPECT_TRUE(tab->IsPullComplete());
        EXPECT_EQ(pulled, std::vector<int> { entry.slot });
        EXPECT_EQ(zoomIns, 0) << "the first device's zoom-in is not raised";
        EXPECT_FLOAT_EQ(manager->CameraZoom(), entry.pulledZoom);
        Frames(30);
        EXPECT_FLOAT_EQ(manager->CameraZoom(), entry.pulledZoom) << "nothing zooms out again";
    }
}

// Times (seconds after the tab appeared) at which new hint arrows show.
TEST_F(DeviceBatteryTabTest, HintsShowAfterTenSecondsOfFocusedWaitingThenEveryThreeAndOneSecondAfterATap)
{
    struct Timeline {
        const char* name;
        float tapAt;                          // < 0: no tap
        float awayFrom, awayUntil;            // focus on another device
        float disabledFrom, disabledUntil;    // input switched off
        float until;
        std::vector<float> hints;
    };
    const Timeline timelines[] = {
        { "waiting", -1, 0, 0, 0, 0, 17, { 10, 13, 16 } },
        { "tapped", 2, 0, 0, 0, 0, 10, { 3, 6, 9 } },
        { "swiped away", -1, 1, 6, 0, 0, 19, { 15, 18 } },
        { "input off", -1, 0, 0, 0, 4, 15, { 14 } },
    };
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        RestartScene();
        DeviceBatteryTab& tab = MakeTab(2);
        std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
        std::vector<float> shown;
        bool tapped = false;
        for (int frame = 1; frame * FrameDelta <= timeline.until; ++frame) {
            const float now = frame * FrameDelta;
            if (!tapped && timeline.tapAt >= 0 && now >= timeline.tapAt) {
                engine::ui::PointerEventData pointer = PointerAt(tab, 0.2f);
                tab.OnPointerClick(pointer);
                tab.OnPointerClick(pointer); // only the first tap counts
                tapped = true;
            }
            const int focus = now >= timeline.awayFrom && now < timeline.awayUntil ? 1 : 0;
            if (manager->CurrentIndex() != focus)
                manager->SetCurrentIndex(focus);
            device->SetInputEnabled(!(now >= timeline.disabledFrom && now < timeline.disabledUntil));
            Frame();
            for (DeviceBatteryTabHint* hint : tab.gameObject().GetComponentsInChildren<DeviceBatteryTabHint>(false))
                if (seen.insert({ hint->Id().index, hint->Id().generation }).second)
                    shown.push_back(now);
        }
        ASSERT_EQ(shown.size(), timeline.hints.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i], timeline.hints[i], 2.5f * FrameDelta) << "hint " << i;
    }
}

TEST_F(DeviceBatteryTabTest, AHintArrowSlidesOutFadingByItsCurveAndIsGoneAfterASecond)
{
    DeviceBatteryTab& tab = MakeTab();
    engine::ui::PointerEventData pointer = PointerAt(tab, 0.2f);
    tab.OnPointerClick(pointer);
    DeviceBatteryTabHint* hint = nullptr;
    for (int frame = 0; frame < 60 && !hint; ++frame) {
        Frame();
        auto hints = tab.gameObject().GetComponentsInChildren<DeviceBatteryTabHint>(false);
        hint = hints.empty() ? nullptr : hints.front();
    }
    ASSERT_NE(hint, nullptr);
    engine::Ref<DeviceBatteryTabHint> alive(hint);
    ASSERT_NE(hint->ArrowMaterial(), nullptr);
    float brightest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        brightest = std::max(brightest, hint->ArrowMaterial()->color().a);
    }
    EXPECT_GT(brightest, 0.9f);
    Frames(15);
    EXPECT_FALSE(alive) << "a hint copy lives one second";
}

} // namespace
