/*
 * Drives egg hatchers with scripted buttons, jolts and sound in a main scene, and checks which
 * creature hatches, when the crack stages come and what happens around Init, Destroy and a
 * repeated hatch. Start gets a hatcher, joins a recorder to its hatch event and initialises it on
 * the recording screen. Step runs a frame and then updates the hatcher; Press and Hold set input
 * around it, and Until repeats them and notes the counts in a Timeline. The recorded stages and
 * hatches pile up over a whole test, so tests that hatch several eggs empty the hatches before
 * each one.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/ScriptedMicrophoneBackend.h"
#include "pet/hatching/EggHatcherDrivers.h"
#include "pet/hatching/EggHatcherScreen.h"
#include "pet/hatching/EggHatchers.h"
#include "pet/hatching/PlainEggHatcher.h"
#include "pet/view/DeviceViewShakeManager.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using Button = PlayerInput::Button;
using Mode = EggHatcherInputMode;
using Stage = EggHatchState;

// The home egg screen as the hatcher sees it: the device it reads and the crack stages it was told.
class RecordingHatcherScreen final : public EggHatcherScreen {
public:
    ::Device* HatcherDevice() const override { return device; }
    // Keeps each report, repeated ones too, so a stage told twice shows up as an extra entry.
    void SetHatchStateAnimation(EggHatchState state) override { stages.push_back(state); }

    ::Device* device = nullptr;
    std::vector<EggHatchState> stages;
};

// When each crack stage and the hatch came, counted in presses or in frames of held input.
struct Timeline {
    // One entry for each stage reported. Two stages in the same step give the same number twice.
    std::vector<int> stagesAt;
    // Stays at -1 when the egg did not hatch within the allowed steps.
    int hatchAt = -1;
};

// A main scene with its devices; hatchers run on the focused device's screen, updated once per frame
// as the egg screen does. Frames are 1/32 s so that held seconds add up without rounding.
class EggHatchingTest : public DeviceSceneTest {
protected:
    // A power of two is exact in floating point, so 128 frames add up to exactly 4 seconds.
    static constexpr float DELTA = 1.f / 32.f;

    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        keys = &engine::input::ScriptedInputBackend::Install();
        microphone = &engine::input::ScriptedMicrophoneBackend::Install();
        microphone->SetDevices({ "Built-in Microphone" });
        PlayerData::Data().SetProgressFlag(ProgressFlag::Mic_Introduction);
        manager = &MakeScene();
        Frame(DELTA);
        device = manager->CurrentDevice();
        screen.device = device;
        // Noon lies outside the night hours of the plain and the water egg, so the table can
        // expect Default and Fish_Jelly for them.
        SetLocalTime(12, 0, 0);
    }

    // An extra tick is 100 nanoseconds. 9,999,999 of them are one tick short of a full second,
    // which puts the clock on the last moment before a limit.
    static void SetLocalTime(int hour, int minute, int second, std::int64_t extraTicks = 0)
    {
        TestRun::Current().clock().Set(DateTime(2026, 3, 1, hour, minute, second).ToInstant() + std::chrono::nanoseconds(extraTicks * 100));
    }

    // A hatcher for the egg on the focused device's screen, its hatches recorded; its device listens
    // when it uses the microphone, as the egg screen arranges.
    std::unique_ptr<AbstractEggHatcher> Start(EggID egg)
    {
        std::unique_ptr<AbstractEggHatcher> hatcher = EggHatchers::GetHatcher(egg);
        if (!hatcher)
            return hatcher;
        // Joined before Init, so that no hatch is missed, and ahead of the handlers that tests
        // join later, one of which destroys the hatcher.
        hatcher->OnHatchEvent.Join(AbstractEggHatcher::OnHatchHandler([this](CreatureID species) { hatched.push_back(species); }));
        hatcher->Init(&screen);
        // The microphone stays engaged when the hatcher is gone. A test that goes on to another
        // egg has to disengage it itself.
        if (hatcher->IsUsingMicrophone()) {
            device->EngageMicrophone();
            Frames(2, DELTA); // the microphone opens
        }
        return hatcher;
    }

    // The frame comes first, so the hatcher's update works with the input and the time of that
    // frame. The other way round, it would see them one step late.
    void Step(AbstractEggHatcher& hatcher)
    {
        Frame(DELTA);
        hatcher.Update();
    }

    // One frame with the button going down, one with it coming up.
    void Press(AbstractEggHatcher& hatcher, Button button = Button::Left)
    {
        PlayerInput::SetButton(button, true);
        Step(hatcher);
        // The button has to come up again, in a frame of its own, or the next Press would find it
        // still down and start no new press. A Press therefore costs two frames.
        PlayerInput::SetButton(button, false);
        Step(hatcher);
    }

    // One frame of the input held: a jolt of the phone the other way than the last, or a loud sound.
    void Hold(AbstractEggHatcher& hatcher, Mode mode)
    {
        if (mode == Mode::Shake) {
            // The side flips before it is used, so the first jolt is -3 and the next one 3. From
            // then on the reading changes by 6 from frame to frame; a constant value would be no
            // shaking.
            _joltSide = -_joltSide;
            keys->SetAcceleration({ 3.f * _joltSide, 0, -1 });
        } else {
            // A quiet buffer at 0.01 with one loud sample near its end, at index 1370. It is fed
            // before the Step, so that the frame run there can read it.
            std::vector<float> samples(1470, 0.01f);
            // At full scale the level stays above the noise threshold even while it falls after its hold.
            samples[samples.size() - 100] = 1.f;
            microphone->Feed(samples);
        }
        Step(hatcher);
    }

    // The counts in the result are presses, each of them two frames long.
    Timeline PressUntilHatched(AbstractEggHatcher& hatcher, int maxPresses)
    {
        return Until(maxPresses, [&] { Press(hatcher); });
    }

    // The counts in the result are frames, so multiplying one by DELTA gives the seconds of input.
    Timeline HoldUntilHatched(AbstractEggHatcher& hatcher, Mode mode, int maxFrames)
    {
        return Until(maxFrames, [&] { Hold(hatcher, mode); });
    }

    DeviceManager* manager = nullptr;
    Device* device = nullptr;
    RecordingHatcherScreen screen;
    std::vector<CreatureID> hatched;
    engine::input::ScriptedInputBackend* keys = nullptr;
    engine::input::ScriptedMicrophoneBackend* microphone = nullptr;

private:
    // Needs an empty hatched list on entry, or the loop does not run and the timeline stays blank.
    // Counting starts at 1, and it ends with the step that hatches the egg or after maxSteps.
    template<typename StepFunction> Timeline Until(int maxSteps, StepFunction step)
    {
        Timeline timeline;
        for (int count = 1; count <= maxSteps && hatched.empty(); ++count) {
            // The stage list may already hold entries from before, so only those added by this
            // step get its number.
            const std::size_t before = screen.stages.size();
            step();
            for (std::size_t i = before; i < screen.stages.size(); ++i)
                timeline.stagesAt.push_back(count);
            if (!hatched.empty())
                timeline.hatchAt = count;
        }
        return timeline;
    }

    // Kept between calls, so the jolts go on alternating when a test holds the shake in two
    // separate loops.
    float _joltSide = 1;
};

struct SecondWay {
    Mode mode;
    // The input needed is the square of this in seconds: a target of 1.5 takes 2.25 seconds, which
    // is 72 frames.
    float target;
    CreatureID species;
};

struct EggCase {
    EggID egg;
    CreatureID pressed; // at noon, with the random source at 0.5
    // Empty for eggs that only the buttons can hatch.
    std::optional<SecondWay> second;
    // Compared as a whole with the hatcher's own list, so the order counts too.
    std::vector<CreatureID> creatureIDs;
};

// The spotted egg's second way is there only once a Big_Spotted has been recorded, so tests that
// use that column record one first. The plain egg lists a third creature, Shadow, which comes only
// around midnight.
const std::vector<EggCase>& EggCases()
{
    using enum CreatureID;
    static const std::vector<EggCase> cases = {
        { EggID::Plain, Default, SecondWay { Mode::Shake, 2, Scrambled }, { Default, Shadow, Scrambled } },
        { EggID::Spotted, Big_Spotted, SecondWay { Mode::Microphone, 2, Ears }, { Big_Spotted, Ears } },
        { EggID::Cool, CoolZof, SecondWay { Mode::Shake, 2, ScientistZof }, { CoolZof, ScientistZof } },
        { EggID::Present, RibbonZof, SecondWay { Mode::Shake, 4, Present }, { RibbonZof, Present } },
        { EggID::Poop, Poop, SecondWay { Mode::Shake, 2, Fly }, { Poop, Fly } },
        { EggID::Ghost, Ghost_Blanket, SecondWay { Mode::Microphone, 2, Ghost_Goast }, { Ghost_Blanket, Ghost_Goast } },
        { EggID::Posh, Candle, SecondWay { Mode::Microphone, 1.5f, Posh }, { Candle, Posh } },
        { EggID::Cafe, Cup, SecondWay { Mode::Shake, 2, Umbrella }, { Cup, Umbrella } },
        { EggID::Candy, Lollipop, SecondWay { Mode::Shake, 2, IceCream }, { Lollipop, IceCream } },
        { EggID::Coconut, SandCastle, SecondWay { Mode::Shake, 3, Crab }, { SandCastle, Crab } },
        { EggID::Fire, Fireball, SecondWay { Mode::Shake, 3, Volcano }, { Fireball, Volcano } },
        { EggID::Office, Pencil, std::nullopt, { Paper, Pencil } },
        { EggID::Picnic, Bread, SecondWay { Mode::Shake, 2, Bee }, { Bread, Bee } },
        { EggID::Snow, Snowball, SecondWay { Mode::Shake, 2, Snowman }, { Snowball, Snowman } },
        { EggID::Tech, Robot_Box, SecondWay { Mode::Shake, 2, Planet }, { Robot_Box, Planet } },
        { EggID::Water, Fish_Jelly, std::nullopt, { Fish_Jelly, Fish_Angler } },
        { EggID::Zen, Bamboo, std::nullopt, { Bamboo, Panda } },
    };
    return cases;
}

} // namespace

TEST_F(EggHatchingTest, EveryEggHasItsHatcherWithTheButtonsFirst)
{
    PlayerData::Data().RecordCreatureHatched(CreatureID::Big_Spotted); // the spotted egg's second way
    for (const EggCase& egg : EggCases()) {
        SCOPED_TRACE(EnumName(egg.egg));
        std::unique_ptr<AbstractEggHatcher> hatcher = Start(egg.egg);
        ASSERT_NE(hatcher, nullptr);
        EXPECT_EQ(hatcher->EggID(), egg.egg);
        EXPECT_EQ(hatcher->CreatureIDs(), egg.creatureIDs);
        std::vector<Mode> modes;
        for (const auto& driver : hatcher->Drivers())
            modes.push_back(driver->InputMode());
        // The order of the drivers is part of the behaviour: when two of them finish in the same
        // frame, the earlier one decides the creature.
        std::vector<Mode> expected { Mode::Button_Any };
        if (egg.second)
            expected.push_back(egg.second->mode);
        EXPECT_EQ(modes, expected);
        EXPECT_EQ(hatcher->IsUsingMicrophone(), egg.second && egg.second->mode == Mode::Microphone);
        // Undoes what Start did for a microphone egg, so that the next egg begins with the
        // microphone off.
        device->DisengageMicrophone();
    }
}

// Progress is the number of presses over 33. Ten presses give 0.303, the eleventh gives 0.3333 and
// passes 0.33, the twenty-second gives 0.6667, and the thirty-third completes the egg.
TEST_F(EggHatchingTest, ThirtyThreePressesCrackAtTheFirstEleventhAndTwentySecondAndHatch)
{
    for (const EggCase& egg : EggCases()) {
        SCOPED_TRACE(EnumName(egg.egg));
        hatched.clear();
        screen.stages.clear();
        std::unique_ptr<AbstractEggHatcher> hatcher = Start(egg.egg);
        ASSERT_NE(hatcher, nullptr);
        // Seven presses more than needed, so an egg that hatches late reports its real count and
        // not -1.
        Timeline timeline = PressUntilHatched(*hatcher, 40);
        EXPECT_EQ(timeline.stagesAt, (std::vector<int> { 1, 11, 22 }));
        EXPECT_EQ(screen.stages, (std::vector<Stage> { Stage::Crack_1, Stage::Crack_2, Stage::Crack_3 }));
        EXPECT_EQ(timeline.hatchAt, 33);
        EXPECT_EQ(hatched, std::vector<CreatureID> { egg.pressed });
        EXPECT_TRUE(hatcher->IsComplete());
        device->DisengageMicrophone();
    }
}

// A target of T needs T x T seconds of input; the stages come at a quarter, a half and three quarters.
TEST_F(EggHatchingTest, TheSecondWayNeedsTheTargetSquaredInSecondsOfInput)
{
    // Without this the spotted egg would have no microphone driver, and its row would run out of
    // frames.
    PlayerData::Data().RecordCreatureHatched(CreatureID::Big_Spotted);
    for (const EggCase& egg : EggCases()) {
        if (!egg.second)
            continue;
        const SecondWay& way = *egg.second;
        SCOPED_TRACE(EnumName(egg.egg) + " by " + EnumName(way.mode));
        hatched.clear();
        screen.stages.clear();
        std::unique_ptr<AbstractEggHatcher> hatcher = Start(egg.egg);
        ASSERT_NE(hatcher, nullptr);
        // For a target of 2 this gives 4 seconds, or 128 frames. The stages are then due at frames
        // 32, 64 and 96, and the run may last up to 136 frames.
        const float seconds = way.target * way.target;
        const int frames = static_cast<int>(std::lround(seconds / DELTA));
        Timeline timeline = HoldUntilHatched(*hatcher, way.mode, frames + 8);
        // Must hold before the loop, which reads three entries.
        ASSERT_EQ(timeline.stagesAt.size(), 3u);
        for (int stage = 0; stage < 3; ++stage)
            EXPECT_LE(std::abs(timeline.stagesAt[stage] - frames * (stage + 1) / 4), 1) << "stage " << stage + 1;
        // One frame of tolerance either way. An egg that did not hatch fails here too, as its -1
        // is far from the expected frame.
        EXPECT_LE(std::abs(timeline.hatchAt - frames), 1) << "hatched after " << timeline.hatchAt * DELTA << " s";
        EXPECT_EQ(hatched, std::vector<CreatureID> { way.species });
        device->DisengageMicrophone();
        Frames(16, DELTA); // the shake and the noise die away
    }
}

TEST_F(EggHatchingTest, TheTimeOfDayEggsDecideAtTheTick)
{
    struct TimeCase {
        EggID egg;
        Mode way;
        int hour, minute, second;
        std::int64_t ticks;
        CreatureID expected;
    };
    using enum CreatureID;
    // Each limit is tried on both sides. The plain egg gives Shadow from 23:58:00 up to, but not
    // including, 00:03:00, whether pressed or shaken. The water egg gives Fish_Angler from
    // 23:00:00 through 04:00:00 exactly, and one tick later it gives Fish_Jelly.
    const TimeCase cases[] = {
        { EggID::Plain, Mode::Button_Any, 0, 0, 0, 0, Shadow },
        { EggID::Plain, Mode::Button_Any, 0, 2, 59, 9'999'999, Shadow },
        { EggID::Plain, Mode::Button_Any, 0, 3, 0, 0, Default },
        { EggID::Plain, Mode::Button_Any, 23, 57, 59, 9'999'999, Default },
        { EggID::Plain, Mode::Button_Any, 23, 58, 0, 0, Shadow },
        { EggID::Plain, Mode::Button_Any, 23, 59, 59, 9'999'999, Shadow },
        { EggID::Plain, Mode::Shake, 23, 59, 0, 0, Shadow },
        { EggID::Plain, Mode::Shake, 0, 3, 0, 0, Scrambled },
        { EggID::Water, Mode::Button_Any, 4, 0, 0, 0, Fish_Angler },
        { EggID::Water, Mode::Button_Any, 4, 0, 0, 1, Fish_Jelly },
        { EggID::Water, Mode::Button_Any, 22, 59, 59, 9'999'999, Fish_Jelly },
        { EggID::Water, Mode::Button_Any, 23, 0, 0, 0, Fish_Angler },
        { EggID::Water, Mode::Button_Any, 0, 0, 0, 0, Fish_Angler },
    };
    for (const TimeCase& time : cases) {
        SCOPED_TRACE(EnumName(time.egg) + " at " + std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":"
            + std::to_string(time.second) + " +" + std::to_string(time.ticks) + " ticks");
        hatched.clear();
        std::unique_ptr<AbstractEggHatcher> hatcher = Start(time.egg);
        // The clock is set after Start, so a hatcher that settled on its creature when it was made
        // would use the wrong time and fail.
        SetLocalTime(time.hour, time.minute, time.second, time.ticks);
        // The plain egg is the only one shaken here. It needs 128 frames, so 140 leave some room,
        // while 33 presses are exactly enough.
        if (time.way == Mode::Shake)
            HoldUntilHatched(*hatcher, Mode::Shake, 140);
        else
            PressUntilHatched(*hatcher, 33);
        EXPECT_EQ(hatched, std::vector<CreatureID> { time.expected });
        Frames(8, DELTA);
    }
}

TEST_F(EggHatchingTest, TheChanceEggsDrawWhenTheyHatch)
{
    struct ChanceCase {
        EggID egg;
        float draw;
        CreatureID expected;
    };
    // The limit itself still belongs to the first creature: 0.5 gives Pencil and 0.51 gives Paper,
    // 0.8 gives Bamboo and 0.81 gives Panda.
    const ChanceCase cases[] = {
        { EggID::Office, 0.5f, CreatureID::Pencil },
        { EggID::Office, 0.51f, CreatureID::Paper },
        { EggID::Zen, 0.8f, CreatureID::Bamboo },
        { EggID::Zen, 0.81f, CreatureID::Panda },
    };
    for (const ChanceCase& chance : cases) {
        SCOPED_TRACE(EnumName(chance.egg) + " drawing " + std::to_string(chance.draw));
        hatched.clear();
        // An early draw would see 0 and give Pencil or Bamboo, so the rows that expect Paper and
        // Panda would fail.
        rng->fraction = 0.f;
        std::unique_ptr<AbstractEggHatcher> hatcher = Start(chance.egg);
        // Stops one press short of the 33, leaving the hatch to the Press below.
        PressUntilHatched(*hatcher, 32);
        rng->fraction = chance.draw; // the draw is made at the hatch, not before
        Press(*hatcher);
        EXPECT_EQ(hatched, std::vector<CreatureID> { chance.expected });
    }
}

TEST_F(EggHatchingTest, ButtonsDownInOneFrameCountOnePressAndEachPressShakesTheDevice)
{
    const DeviceSkinProperties* skin = DeviceDatabase::Instance()->GetSkinFromID(DeviceDatabase::DeviceDefault);
    ASSERT_NE(skin, nullptr);
    // This device gets a bare view with a shake manager on the same object, so the shaking can be
    // read without loading a model.
    engine::GameObject& model = engine::GameObject::Create("Model");
    DeviceView& view = model.AddComponent<DeviceView>();
    DeviceViewShakeManager& shake = model.AddComponent<DeviceViewShakeManager>();
    ViewOf(*device).SetView(&view, skin);

    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Cool);
    // The cast is unchecked and relies on the button driver being first in the list.
    auto& buttons = static_cast<const AbstractEggHatcher::ButtonDriver&>(*hatcher->Drivers().front());
    for (int press = 1; press <= 10; ++press) {
        for (Button button : { Button::Left, Button::Center, Button::Right })
            PlayerInput::SetButton(button, true);
        // Frame and Update are called separately here, so the amount can be read between them and
        // a rise can come only from the update.
        Frame(DELTA);
        const float before = shake.Amount();
        hatcher->Update();
        EXPECT_GT(shake.Amount(), before) << "press " << press << " shook nothing";
        for (Button button : { Button::Left, Button::Center, Button::Right })
            PlayerInput::SetButton(button, false);
        Step(*hatcher);
        // Three buttons went down in each round, yet after the fourth round the count is 4 and not
        // 12.
        EXPECT_EQ(buttons.CurrentPresses(), press);
    }
    EXPECT_EQ(screen.stages, std::vector<Stage> { Stage::Crack_1 }) << "10 presses are below 0.33";
    // The eleventh press brings 0.3333 and with it the second crack. It also shows that a single
    // button other than the left one counts.
    Press(*hatcher, Button::Right);
    EXPECT_EQ(screen.stages, (std::vector<Stage> { Stage::Crack_1, Stage::Crack_2 }));
}

TEST_F(EggHatchingTest, AnUnfocusedDeviceOrOneWithoutInputCountsNoPress)
{
    UnlockSlots(2);
    Frame(DELTA);
    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Plain);
    auto& buttons = static_cast<const AbstractEggHatcher::ButtonDriver&>(*hatcher->Drivers().front());
    Device* other = manager->GetDevice(1);
    ASSERT_NE(other, device);
    // The hatcher finds its device through the screen, so changing it there takes effect without
    // another Init.
    screen.device = other;
    Press(*hatcher);
    EXPECT_EQ(buttons.CurrentPresses(), 0);
    screen.device = device;
    device->SetInputEnabled(false);
    Press(*hatcher);
    EXPECT_EQ(buttons.CurrentPresses(), 0);
    device->SetInputEnabled(true);
    // The count goes to 1 and not to 3, so the two presses that were ignored are not made up for
    // later.
    Press(*hatcher);
    EXPECT_EQ(buttons.CurrentPresses(), 1);
    EXPECT_EQ(hatcher->CurrentHatchState(), Stage::Crack_1);
}

// The stage is looked up in the table of the driver that is furthest ahead, and the two tables
// differ. At 0.4 the shake table gives only Crack_1, where 12 presses had already brought Crack_2.
TEST_F(EggHatchingTest, TheStageNeverFallsWhenAnotherDriverTakesTheLead)
{
    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Plain);
    for (int press = 0; press < 12; ++press) // 0.3636: Crack_2 by the button table
        Press(*hatcher);
    ASSERT_EQ(screen.stages, (std::vector<Stage> { Stage::Crack_1, Stage::Crack_2 }));
    Frames(8, DELTA);
    const AbstractEggHatcher::AbstractDriver& shake = *hatcher->Drivers()[1];
    while (shake.Progress() < 0.4f) // leads now, below the shake table's 0.5 for Crack_2
        Hold(*hatcher, Mode::Shake);
    EXPECT_EQ(hatcher->CurrentHatchState(), Stage::Crack_2);
    EXPECT_EQ(screen.stages.size(), 2u) << "no stage reported again, none lowered";
    // On the way to 0.75 the shaking passes its own limit for Crack_2 at 0.5. The egg already has
    // that stage, so the next one reported is Crack_3.
    while (shake.Progress() < 0.75f)
        Hold(*hatcher, Mode::Shake);
    EXPECT_EQ(screen.stages, (std::vector<Stage> { Stage::Crack_1, Stage::Crack_2, Stage::Crack_3 }));
    EXPECT_TRUE(hatched.empty());
}

TEST_F(EggHatchingTest, AnEggHatchesOnceEvenWhenBothWaysFinishInOneFrame)
{
    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Plain);
    for (int press = 0; press < 32; ++press)
        Press(*hatcher);
    Frames(8, DELTA);
    const AbstractEggHatcher::AbstractDriver& shake = *hatcher->Drivers()[1];
    // The shake needs 128 frames, so at 127/128 exactly one is missing, just as one press is
    // missing from the 33.
    while (shake.Progress() < 127.f / 128.f)
        Hold(*hatcher, Mode::Shake);
    ASSERT_TRUE(hatched.empty());

    // In this update both drivers could finish. The buttons would give Default and the shaking
    // Scrambled, so the result tells which one was first.
    PlayerInput::SetButton(Button::Center, true);
    Hold(*hatcher, Mode::Shake); // the 33rd press and the last bit of shaking
    EXPECT_EQ(hatched, std::vector<CreatureID> { CreatureID::Default }) << "the buttons come first";
    EXPECT_FALSE(shake.IsComplete()) << "the update stops at the first hatch";

    PlayerInput::SetButton(Button::Center, false);
    // Ten more frames are well over the single one the shake still needed, so it would have
    // completed if it were still being updated.
    for (int frame = 0; frame < 10; ++frame)
        Hold(*hatcher, Mode::Shake);
    // A direct call is ignored as well, so the guard against a second hatch lies in the hatcher
    // and not in its drivers.
    hatcher->Hatch(CreatureID::Shadow);
    EXPECT_EQ(hatched, std::vector<CreatureID> { CreatureID::Default });
    EXPECT_FALSE(shake.IsComplete());
}

TEST_F(EggHatchingTest, AHatchHandlerMayDestroyTheHatcher)
{
    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Cool);
    int calls = 0;
    // Destroy runs while the event is still being raised, and it removes the drivers and the
    // listeners, this handler among them.
    hatcher->OnHatchEvent.Join(AbstractEggHatcher::OnHatchHandler([&](CreatureID) {
        ++calls;
        hatcher->Destroy(); // as the egg screen does on the hatch
    }));
    PressUntilHatched(*hatcher, 33);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hatched, std::vector<CreatureID> { CreatureID::CoolZof });
    EXPECT_TRUE(hatcher->Drivers().empty());
    EXPECT_FALSE(hatcher->OnHatchEvent.HasListeners());
    // The hatcher object itself still exists, held by the pointer, and updating it after Destroy
    // does nothing.
    Press(*hatcher);
    EXPECT_EQ(calls, 1);
}

namespace {

// A driver that hatches on its first update and tells when it is gone, to show that a hatch handler's
// Destroy does not free it under its own update.
class TellingDriver final : public AbstractEggHatcher::AbstractDriver {
public:
    // Both flags belong to the test and are held by reference, so they can be read when the driver
    // is gone.
    TellingDriver(bool& gone, bool& goneDuringUpdate, std::function<void()> onComplete)
        : AbstractDriver(std::move(onComplete))
        , _gone(gone)
        , _goneDuringUpdate(goneDuringUpdate)
    {
    }
    ~TellingDriver() override { _gone = true; }

    // A mode that the egg's own drivers do not use, since a second driver of the same mode would
    // be refused.
    EggHatcherInputMode InputMode() const override { return EggHatcherInputMode::Tap; }
    void OnUpdate(AbstractEggHatcher&) override
    {
        // The whole chain runs inside this call: the completion callback hatches the egg, and the
        // hatch handler destroys the hatcher that holds this driver.
        Complete();
        _goneDuringUpdate = _gone; // read from outside the driver: safe whatever happened to it
    }

private:
    bool& _gone;
    bool& _goneDuringUpdate;
};

} // namespace

TEST_F(EggHatchingTest, ADriverOutlivesTheUpdateInWhichItsHatchDestroyedTheHatcher)
{
    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Cool);
    bool gone = false;
    bool goneDuringUpdate = false;
    // None of the egg's own drivers gives a Bee, so finding one proves that the hatch came from
    // this driver.
    hatcher->RegisterDriver(std::make_unique<TellingDriver>(gone, goneDuringUpdate, [&] { hatcher->Hatch(CreatureID::Bee); }));
    hatcher->OnHatchEvent.Join(AbstractEggHatcher::OnHatchHandler([&](CreatureID) { hatcher->Destroy(); }));
    // No input is given, so the buttons and the shake do not complete and the added driver gets
    // its turn.
    hatcher->Update();
    EXPECT_EQ(hatched, std::vector<CreatureID> { CreatureID::Bee });
    EXPECT_FALSE(goneDuringUpdate) << "the driver was freed while it was still running";
    hatcher->Update();
    EXPECT_TRUE(gone) << "dropped drivers go on the next update";
}

TEST_F(EggHatchingTest, NothingRunsBeforeInitAndInitActsOnce)
{
    // Taken straight from the lookup, because Start would already call Init.
    std::unique_ptr<AbstractEggHatcher> hatcher = EggHatchers::GetHatcher(EggID::Plain);
    hatcher->Update();
    EXPECT_FALSE(hatcher->IsInitialized());
    EXPECT_TRUE(hatcher->Drivers().empty());

    // Lets time pass between making the hatcher and its Init, so the start time cannot be mistaken
    // for the moment it was made.
    Frames(10, DELTA);
    hatcher->Init(&screen);
    const float start = hatcher->StartTime();
    EXPECT_FLOAT_EQ(start, static_cast<float>(engine::Time::TimeSinceStart()));
    Press(*hatcher);
    // A different screen, so that a second Init that took effect would show in Screen().
    RecordingHatcherScreen other;
    hatcher->Init(&other);
    EXPECT_EQ(hatcher->Screen(), &screen);
    EXPECT_EQ(hatcher->StartTime(), start);
    EXPECT_EQ(hatcher->Drivers().size(), 2u);
    EXPECT_EQ(hatcher->CurrentHatchState(), Stage::Crack_1) << "the second Init reset nothing";
    // One Press is two updates, so 0.0625 seconds. The update before Init added nothing to it.
    EXPECT_NEAR(hatcher->TotalTime(), 2 * DELTA, 1e-5f);
}

TEST_F(EggHatchingTest, ASecondDriverOfTheSameModeIsRefused)
{
    std::unique_ptr<AbstractEggHatcher> hatcher = Start(EggID::Ghost);
    engine::LogCapture log;
    bool secondHatched = false;
    // A target of 0.1 needs only 0.01 seconds, less than a single frame of 0.03125, so this driver
    // would hatch almost at once if it were accepted.
    hatcher->RegisterDriver(std::make_unique<AbstractEggHatcher::MicDriver>(0.1f, [&] { secondHatched = true; }));
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error,
        "[AbstractEggHatcher] Already contains driver using EggHatcherInputMode.Microphone\r\nCan only use one driver of each type."));
    ASSERT_EQ(hatcher->Drivers().size(), 2u);
    // Twenty frames are 0.625 seconds of sound, plenty for the refused driver and far too little
    // for the egg's own.
    for (int frame = 0; frame < 20; ++frame)
        Hold(*hatcher, Mode::Microphone);
    EXPECT_FALSE(secondHatched);
    EXPECT_TRUE(hatched.empty()) << "the first microphone driver needs its four seconds";
}

TEST_F(EggHatchingTest, ASpottedEggListensOnlyAfterABigSpottedHatched)
{
    std::unique_ptr<AbstractEggHatcher> first = Start(EggID::Spotted);
    EXPECT_FALSE(first->IsUsingMicrophone());
    EXPECT_EQ(first->Drivers().size(), 1u);
    EXPECT_FALSE(device->IsUsingMicrophone()) << "the device's microphone stays off";
    Frame(DELTA);
    EXPECT_FALSE(PlayerInput::IsMicrophoneBeingUsed());

    PlayerData::Data().RecordCreatureHatched(CreatureID::Big_Spotted);
    // A new hatcher is made after the record. Start engages the microphone for this one, as it now
    // has a driver that listens.
    std::unique_ptr<AbstractEggHatcher> second = Start(EggID::Spotted);
    EXPECT_TRUE(second->IsUsingMicrophone());
    EXPECT_TRUE(PlayerInput::IsMicrophoneBeingUsed());
}

TEST_F(EggHatchingTest, EggsWithoutAHatcherGetAPlainOneAndNoEggGetsNone)
{
    struct LookupCase {
        EggID egg;
        bool plain;
        const char* error;
    };
    // None and Unknown get no hatcher. Other eggs without one of their own get the plain hatcher,
    // and an error is logged for these as well. A value without a name, such as 42, appears in the
    // message as its number.
    const LookupCase cases[] = {
        { EggID::None, false, "<color=#FF4500>[HomeEggScreen]</color> EggID.None is invalid" },
        { EggID::Unknown, false, "<color=#FF4500>[HomeEggScreen]</color> EggID.Unknown is invalid" },
        { EggID::Muscle, true, "<color=#FFD700>[HomeEggScreen]</color> EggID.<color=white>Muscle</color> has not yet been configured" },
        { EggID::Halloween, true,
            "<color=#FFD700>[HomeEggScreen]</color> EggID.<color=white>Halloween</color> has not yet been configured" },
        { EggID::Christmas, true,
            "<color=#FFD700>[HomeEggScreen]</color> EggID.<color=white>Christmas</color> has not yet been configured" },
        { EggID::ValentinesDay, true,
            "<color=#FFD700>[HomeEggScreen]</color> EggID.<color=white>ValentinesDay</color> has not yet been configured" },
        { static_cast<EggID>(42), true,
            "<color=#FFD700>[HomeEggScreen]</color> EggID.<color=white>42</color> has not yet been configured" },
    };
    for (const LookupCase& lookup : cases) {
        SCOPED_TRACE(lookup.error);
        // A fresh capture for each row, so that a message from an earlier lookup cannot satisfy
        // this one.
        engine::LogCapture log;
        std::unique_ptr<AbstractEggHatcher> hatcher = EggHatchers::GetHatcher(lookup.egg);
        EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, lookup.error));
        EXPECT_EQ(hatcher != nullptr, lookup.plain);
        if (hatcher) {
            // The lookup returns a pointer to the base class, so the cast is what shows the actual
            // type.
            EXPECT_NE(dynamic_cast<PlainEggHatcher*>(hatcher.get()), nullptr);
        }
    }
}
