/*
 * Checks when a screen's hooks run and how its input, camera and material react to focus and
 * settings. The fixture unlocks three slots, builds the scene and runs one frame, so a test begins
 * with start screens open and device 0 focused. Recording screens write their hook calls to one
 * shared log, which is read by device index and has to be emptied before the step being measured.
 * Several checks deliberately run no frame between a change and its result, which proves that the
 * change takes effect at once.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/settings/SettingsData.h"
#include "screens/framework/ScreenMotionBlur.h"
#include "screens/widgets/ScreenDropShadow.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class ScreenHookTest : public ScreenSceneTest {
protected:
    // The slots must be unlocked before the scene is built, and the frame afterwards is what opens
    // the first screens. The log therefore already holds their opening lines when a test body
    // starts.
    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        UnlockSlots(3);
        manager = &MakeScreenScene();
        Frame();
    }

    // Counts whole-line matches, so "Start:Second" does not also count "Start:ScreenSecond".
    static int CountOf(const std::vector<std::string>& lines, const std::string& line)
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(ScreenHookTest, TheOnceASecondHooksFollowRealTimeAndTheFocusedOnesOnlyTheFocusedDevice)
{
    // Device 0 is focused, device 1 is not; both show their start screens from the first frame.
    ASSERT_TRUE(manager->GetDevice(0)->IsActive());
    // Drops the lines written while the screens opened, which would otherwise be counted with the
    // first measured frame.
    TakeLog(0);
    TakeLog(1);
    struct Tick {
        double time;
        std::vector<std::string> lines;
    };
    std::vector<Tick> focused;
    std::vector<Tick> unfocused;
    for (int frame = 0; frame < 110; ++frame) {
        Frame();
        const double now = engine::Time::RealTimeSinceStart();
        focused.push_back({ now, LinesOf(0) });
        unfocused.push_back({ now, LinesOf(1) });
        // Cleared after both devices have been read, so each tick holds the lines of a single
        // frame and a count of 1 means once per frame.
        RecordingScreen::log->clear();
    }

    std::vector<double> seconds;
    for (const Tick& tick : focused) {
        EXPECT_EQ(CountOf(tick.lines, "Start:Update"), 1);
        EXPECT_EQ(CountOf(tick.lines, "Start:ScreenUpdate"), 1);
        // On the focused device the two once-a-second hooks must fall in the same frame, or both
        // be absent from it.
        EXPECT_EQ(CountOf(tick.lines, "Start:Second"), CountOf(tick.lines, "Start:ScreenSecond"));
        if (CountOf(tick.lines, "Start:Second") == 1)
            seconds.push_back(tick.time);
    }
    // About 3.7 s of frames: a run at the first frame from 1 s on, then each on the first frame at
    // least a second after the one before, never caught up.
    ASSERT_GE(seconds.size(), 3u);
    EXPECT_GE(seconds.front(), 1.0);
    EXPECT_LT(seconds.front(), 1.0 + FrameDelta + 1e-6);
    // The next run is timed from the previous run and not from whole seconds. If one run lands at
    // 1.02 s, the next may not come before 2.02 s, although 2.00 s has passed by then. The upper
    // bound allows one frame of lateness, and the 1e-4 absorbs rounding in the summed frame times.
    for (std::size_t i = 1; i < seconds.size(); ++i) {
        EXPECT_GE(seconds[i] - seconds[i - 1], 1.0 - 1e-4);
        EXPECT_LT(seconds[i] - seconds[i - 1], 1.0 + FrameDelta + 1e-4);
    }

    int unfocusedSeconds = 0;
    for (const Tick& tick : unfocused) {
        EXPECT_EQ(CountOf(tick.lines, "Start:Update"), 1);
        EXPECT_EQ(CountOf(tick.lines, "Start:ScreenUpdate"), 0);
        EXPECT_EQ(CountOf(tick.lines, "Start:ScreenSecond"), 0);
        unfocusedSeconds += CountOf(tick.lines, "Start:Second");
    }
    // The plain second hook ignores focus: the unfocused device runs it as often as the focused
    // one, while its ScreenSecond count stays at zero.
    EXPECT_EQ(unfocusedSeconds, static_cast<int>(seconds.size()));
}

TEST_F(ScreenHookTest, FocusComesWithTheDeviceAndTheApplication)
{
    Device& other = *manager->GetDevice(1);
    // The first screens opened on the scene's first frame: focused before being entered on the
    // focused device, never on the other.
    EXPECT_EQ(LinesOf(0), (std::vector<std::string> { "Start:Created", "Start:FocusedFirst", "Start:Focused", "Start:Enter" }));
    EXPECT_EQ(LinesOf(1), (std::vector<std::string> { "Start:Created", "Start:Enter" }));
    RecordingScreen::log->clear();

    // A screen opened on an unfocused device waits for its device.
    ScreensOf(other).GoToScreen(Screens::Stars);
    // Created and Enter arrive without any focus line, because device 1 is not active when the
    // screen opens.
    EXPECT_EQ(TakeLog(1), (std::vector<std::string> { "Start:Exit", "Stars:Created", "Stars:Enter" }));
    Frame();
    std::vector<std::string> frame = TakeLog(1);
    EXPECT_EQ(CountOf(frame, "Stars:Update"), 1);
    EXPECT_EQ(CountOf(frame, "Stars:ScreenUpdate"), 0);

    // The first activation delivers the focus that was held back, with FocusedFirst ahead of
    // Focused. Activating again repeats Focused alone, so FocusedFirst is once per screen copy,
    // and deactivating logs nothing.
    ScreensOf(other).SetActive(true);
    EXPECT_EQ(TakeLog(1), (std::vector<std::string> { "Stars:FocusedFirst", "Stars:Focused" }));
    ScreensOf(other).SetActive(true);
    EXPECT_EQ(TakeLog(1), (std::vector<std::string> { "Stars:Focused" }));
    ScreensOf(other).SetActive(false);
    EXPECT_TRUE(TakeLog(1).empty());

    // Regaining the application's focus refocuses only the focused device's screen.
    runtime().ApplicationFocus(false);
    // Losing the application's focus runs no hook; the Focused line comes when it returns.
    EXPECT_TRUE(TakeLog(0).empty());
    runtime().ApplicationFocus(true);
    EXPECT_EQ(LinesOf(0), (std::vector<std::string> { "Start:Focused" }));
    EXPECT_TRUE(TakeLog(1).empty());
}

TEST_F(ScreenHookTest, APressMadeBeforeTheFocusDoesNotReachTheScreen)
{
    auto& keys = engine::input::ScriptedInputBackend::Install();
    Device& device = *manager->GetDevice(0);
    keys.KeyDown(engine::input::KeyCode::LeftArrow);
    Frame();
    ASSERT_TRUE(device.GetButtonDown(PlayerInput::Button::Left));
    // The second frame without a release turns the fresh press into a held one, which is the state
    // the focus change has to forget.
    Frame();
    ASSERT_TRUE(device.GetButton(PlayerInput::Button::Left)) << "a held key stays down";
    // Focusing forgets the press: from the next frame the held key reads as up.
    ScreensOf(device).FocusCurrentScreen();
    // The backend still holds the key down here, so reading it as up can only come from the focus
    // change and not from a release.
    Frame();
    EXPECT_FALSE(device.GetButton(PlayerInput::Button::Left));
    EXPECT_FALSE(device.GetButtonDown(PlayerInput::Button::Left));
}

TEST_F(ScreenHookTest, EveryScreenRendersInTheFirstSecondThenOnlyTheFocusedOne)
{
    // Asks for activeInHierarchy, so a camera switched off through one of its parents also counts
    // as not rendering.
    auto cameraOn = [&](int index) { return RendererOf(*manager->GetDevice(index)).Camera()->gameObject().activeInHierarchy(); };
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        EXPECT_TRUE(cameraOn(i)) << "device " << i << " does not render in the first second";
    // Runs a little past one second, so the check does not depend on which frame crosses the
    // limit.
    while (engine::Time::RealTimeSinceStart() < 1.1)
        Frame();
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        EXPECT_EQ(cameraOn(i), i == 0) << "device " << i;

    // A focus move switches the new device on; the old one goes off when the move ends.
    manager->GetDevice(2)->SetActive(true);
    EXPECT_TRUE(cameraOn(2));
    // Device 2 was switched on first and device 0 is still on until this call, so both render
    // while the focus moves. No frame runs in between: the cameras follow SetActive directly.
    manager->GetDevice(0)->SetActive(false);
    EXPECT_FALSE(cameraOn(0));

    // Each device draws into its own texture, the main texture of its own material.
    std::set<const engine::RenderTexture*> textures;
    // Sets of pointers drop duplicates, so a size of 10 after ten inserts proves that no two
    // devices share a texture or a material.
    std::set<const engine::Material*> materials;
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i) {
        const ScreenManager& screens = ScreensOf(*manager->GetDevice(i));
        engine::RenderTexture* texture = RendererOf(*manager->GetDevice(i)).Camera()->targetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), ScreenRenderer::RENDER_SIZE);
        EXPECT_EQ(texture->height(), ScreenRenderer::RENDER_SIZE);
        EXPECT_EQ(texture->depth(), 0);
        ASSERT_NE(screens.Material(), nullptr);
        EXPECT_EQ(screens.Material()->mainTexture(), texture);
        EXPECT_EQ(screens.Material()->shaderName(), "ZofZof/DeviceScreen");
        textures.insert(texture);
        materials.insert(screens.Material());
    }
    EXPECT_EQ(textures.size(), 10u);
    EXPECT_EQ(materials.size(), 10u);
}

TEST_F(ScreenHookTest, TheImageEffectSettingsSwitchEveryScreenAtOnce)
{
    // Counts the devices whose camera has the effect enabled. Comparing with exactly 10 or 0 fails
    // if a change reaches just some of them.
    auto effectsOn = [&](auto effect) {
        int on = 0;
        for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i) {
            const engine::GameObject& camera = RendererOf(*manager->GetDevice(i)).Camera()->gameObject();
            on += effect(camera) ? 1 : 0;
        }
        return on;
    };
    auto shadowOn = [](const engine::GameObject& camera) { return camera.GetComponent<ScreenDropShadow>()->enabled(); };
    auto blurOn = [](const engine::GameObject& camera) { return camera.GetComponent<ScreenMotionBlur>()->enabled(); };

    SettingsData& settings = SettingsData::Data();
    const bool shadow = settings.DeviceScreenDropShadowEnabled();
    const bool blur = settings.DeviceScreenMotionBlurEnabled();
    // Expectations derive from the settings as found, so the test holds whatever their starting
    // values. With the shadow on at first, the counts run 10, then 0 after the flip, then 10 once
    // it is restored.
    EXPECT_EQ(effectsOn(shadowOn), shadow ? 10 : 0);
    EXPECT_EQ(effectsOn(blurOn), blur ? 10 : 0);

    settings.SetDeviceScreenDropShadowEnabled(!shadow);
    EXPECT_EQ(effectsOn(shadowOn), shadow ? 0 : 10);
    // The blur count must not move when the shadow is flipped; the two settings are independent.
    EXPECT_EQ(effectsOn(blurOn), blur ? 10 : 0);
    settings.SetDeviceScreenMotionBlurEnabled(!blur);
    EXPECT_EQ(effectsOn(blurOn), blur ? 0 : 10);
    // Puts back the values read at the start, since the settings object is shared and outlives
    // this scene's changes.
    settings.SetDeviceScreenDropShadowEnabled(shadow);
    settings.SetDeviceScreenMotionBlurEnabled(blur);
    EXPECT_EQ(effectsOn(shadowOn), shadow ? 10 : 0);
    EXPECT_EQ(effectsOn(blurOn), blur ? 10 : 0);

    // The strength reaches the shadow's material at once.
    ScreenRenderer& renderer = RendererOf(*manager->GetDevice(0));
    EXPECT_FLOAT_EQ(renderer.DropShadowStrength(), ScreenDropShadow::DEFAULT_STRENGTH);
    renderer.SetDropShadowStrength(0.5f);
    auto* dropShadow = renderer.Camera()->gameObject().GetComponent<ScreenDropShadow>();
    EXPECT_FLOAT_EQ(dropShadow->Material()->GetFloat("_Strength"), 0.5f);
}

TEST_F(ScreenHookTest, OneBackPressServesTheDeviceOrThePhoneAndNeverDuringADialogue)
{
    auto& keys = engine::input::ScriptedInputBackend::Install();
    // The first two fields are the situation and the last two the expected answers. No row expects
    // both answers to be true, so one press is never served twice, and a running dialogue turns
    // both off.
    struct BackCase {
        bool phone;
        bool dialogue;
        bool device;
        bool phoneAnswer;
    };
    const BackCase cases[] = {
        { false, false, true, false },
        { true, false, false, true },
        { false, true, false, false },
        { true, true, false, false },
    };
    for (const BackCase& back : cases) {
        SCOPED_TRACE(std::string("phone ") + (back.phone ? "on" : "off") + ", dialogue " + (back.dialogue ? "on" : "off"));
        // Both queries read the current row, so they have to be in place before the key goes down
        // and the frame runs.
        AudioQueries::IsPhoneShowing = [&] { return back.phone; };
        AudioQueries::IsTextMessageRunning = [&] { return back.dialogue; };
        keys.KeyDown(engine::input::KeyCode::Escape);
        Frame();
        EXPECT_EQ(ScreenManager::IsAndroidBackButtonDownForDevice(), back.device);
        EXPECT_EQ(ScreenManager::IsAndroidBackButtonDownForPhone(), back.phoneAnswer);
        // The release also prepares the next row, whose KeyDown must count as a new press.
        keys.KeyUp(engine::input::KeyCode::Escape);
        Frame();
        // Only the frame the key went down.
        EXPECT_FALSE(ScreenManager::IsAndroidBackButtonDownForDevice());
        EXPECT_FALSE(ScreenManager::IsAndroidBackButtonDownForPhone());
    }
    *AudioQueries::IsPhoneShowing = nullptr;
    *AudioQueries::IsTextMessageRunning = nullptr;
}

TEST_F(ScreenHookTest, TheScreenMaterialFollowsTheDevicesPoopMask)
{
    Frame();
    Device& device = *manager->GetDevice(0);
    DevicePooper& pooper = *device.Pooper();
    const engine::Material& material = *ScreensOf(device).Material();
    // Rules out null first; otherwise the comparison below would pass with two missing textures.
    ASSERT_NE(pooper.PoopTexture(), nullptr);
    EXPECT_EQ(material.GetTexture("_PoopTexture"), pooper.PoopTexture());
    EXPECT_FLOAT_EQ(material.GetFloat("_PoopThresshold"), DevicePooper::POOP_THRESSHOLD_TARGET);

    // A big poop wobbles the threshold up from its start; the screen follows every step.
    pooper.PoopBig();
    // One frame is enough to start the wobble but not to finish it. Being below the target proves
    // that the material is compared with a moving value and not with the resting one.
    Frame();
    EXPECT_LT(pooper.PoopThresshold(), DevicePooper::POOP_THRESSHOLD_TARGET);
    EXPECT_FLOAT_EQ(material.GetFloat("_PoopThresshold"), pooper.PoopThresshold());
    // Long enough for the wobble to end, after which the material must rest at the target again.
    Frames(45);
    EXPECT_FLOAT_EQ(material.GetFloat("_PoopThresshold"), DevicePooper::POOP_THRESSHOLD_TARGET);
    // Another device's screen keeps its own mask.
    EXPECT_EQ(ScreensOf(*manager->GetDevice(1)).Material()->GetTexture("_PoopTexture"), manager->GetDevice(1)->Pooper()->PoopTexture());
}
