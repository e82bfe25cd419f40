/*
 * Checks the intro that pulling a battery tab starts on a device showing the start screen: the
 * fade's timing and steps, the input lock and the move to egg selection. The pull is raised as a
 * message carrying the device index, frames are then run by hand, and the results are read from
 * the screen's fader, the device flags and the recorded sounds. A second test cuts the intro short
 * and checks that the input lock does not outlast it.
 */
#include "tests/screens/home/HomeScreensTest.h"

#include "engine/ui/core/CanvasGroup.h"
#include "foundation/messaging/Messenger.h"

#include <algorithm>

namespace {

class StartScreenTest : public HomeScreensTest {
protected:
    // The `true` lets the search take in inactive children, without which the fader could not be
    // found before the intro switches it on.
    static engine::ui::CanvasGroup* FaderOf(const Device& device)
    {
        AbstractScreen* screen = Shown(device);
        return screen ? screen->gameObject().GetComponentInChildren<engine::ui::CanvasGroup>(true) : nullptr;
    }
};

} // namespace

TEST_F(StartScreenTest, PullingOneTabStartsOnlyThatDevicesIntroWhichFadesInAndOpensEggSelection)
{
    UnlockSlots(4);
    MakeHomeScene();
    Frames(2);
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(ShownAs<StartScreen>(DeviceAt(i)), nullptr) << "device " << i;
    Device& pulled = DeviceAt(3);
    engine::ui::CanvasGroup* fader = FaderOf(pulled);
    ASSERT_NE(fader, nullptr);
    EXPECT_FALSE(fader->gameObject().activeSelf()) << "the fader is hidden until the intro";

    Messenger::DeviceView_BatteryTabPulled.Raise(3);
    EXPECT_FALSE(pulled.IsInputEnabled());
    EXPECT_FALSE(pulled.CanChangeDevice());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ShownAs<StartScreen>(DeviceAt(i))->HasStartedIntro()) << "device " << i;
        EXPECT_TRUE(FlagsOn(DeviceAt(i))) << "device " << i;
    }

    // The fade starts half a second in and steps up every tenth of a second.
    std::vector<float> alphas;
    bool hiddenBeforeFade = true;
    for (int frame = 0; frame < 45; ++frame) {
        Frame();
        const float elapsed = (frame + 1) * FrameDelta;
        if (!fader->gameObject().activeSelf()) {
            // A hidden fader is accepted up to half a second plus one frame; seen hidden any
            // later, it turns the flag false for good.
            hiddenBeforeFade = hiddenBeforeFade && elapsed < 0.5f + FrameDelta;
            continue;
        }
        // Just the changes are recorded, so an alpha held over several frames counts as one step.
        if (alphas.empty() || alphas.back() != fader->alpha())
            alphas.push_back(fader->alpha());
    }
    EXPECT_TRUE(hiddenBeforeFade);
    const std::vector<float> steps { 0.2f, 0.4f, 0.6f, 0.8f, 1.f };
    ASSERT_EQ(alphas.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], steps[i]);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "device_start"), 1);
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Device_Buttons)) << "set a second after the fade began";
    EXPECT_FALSE(FlagsOn(pulled)) << "input stays off until the intro ends";

    Seconds(1.2f);
    EXPECT_EQ(LabelOf(Shown(pulled)), "Egg_Select");
    EXPECT_TRUE(FlagsOn(pulled));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(ShownAs<StartScreen>(DeviceAt(i)), nullptr) << "device " << i << " still waits for its tab";
}

TEST_F(StartScreenTest, TheIntroCutShortGivesTheDeviceItsInputAndSwipesBack)
{
    struct Case {
        const char* name;
        void (*cut)(Device&);
    };
    const Case cases[] = {
        { "device cleared", [](Device& device) { device.Clear(); } },
        { "another screen opened", [](Device& device) { ScreensOf(device).GoToScreen(Screens::Egg_Select); } },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        RestartScene();
        MakeHomeScene();
        Frames(2);
        Device& device = DeviceAt(0);
        ASSERT_NE(ShownAs<StartScreen>(device), nullptr);
        Messenger::DeviceView_BatteryTabPulled.Raise(0);
        // One second falls after the fade's start at 0.5 s and before the intro's end, so the cut
        // hits a running intro; the input check below confirms it.
        Seconds(1.f);
        ASSERT_FALSE(device.IsInputEnabled());
        entry.cut(device);
        Frames(2);
        EXPECT_TRUE(device.IsInputEnabled());
        EXPECT_TRUE(device.CanChangeDevice());
    }
}
