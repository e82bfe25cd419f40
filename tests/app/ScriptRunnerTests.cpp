// The script runner in a test's run, frame by frame: what each step does to the buttons, touches,
// accelerometer, microphone and clock as the game reads them, and how a failing step stops the play.
#include "app/script/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/ScriptedMicrophoneBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using namespace std::chrono;
using Request = script::ScriptRunner::Request;
using ButtonState = PlayerInput::ButtonState;
using engine::input::Input;

namespace {

// Expected positions and error texts below are worked out from this size: "50% 50%" has to land on
// (160, 90), and two messages spell out "320x180". A change here has to be carried into them.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

class ScriptRunnerTest : public RuntimeTest {
protected:
    // The base set-up runs first, then the static input state is cleared so nothing from an
    // earlier test is read as a press. The clock and both scripted devices are in place before the
    // PlayerInput component exists, and one frame passes with it in the scene before a script's
    // first frame.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        PlayerInput::ResetStaticState();
        PlayerInput::SetMicrophoneDemand({});
        clockState = std::make_shared<script::ClockState>();
        clockState->now = script::DefaultScriptStart();
        // The game's clock and each runner share this one state, so a script's clock step shows in
        // Services::Clock() and the tests can read the same instant directly.
        engine::RunContext::Current().UseClock(std::make_unique<script::ScriptClock>(clockState));
        input = &engine::input::ScriptedInputBackend::Install();
        microphone = &engine::input::ScriptedMicrophoneBackend::Install();
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
        Frame();
    }
    void TearDown() override
    {
        // The demand is static and would outlive the test that set it, so it is cleared here as
        // well as in SetUp.
        PlayerInput::SetMicrophoneDemand({});
        RuntimeTest::TearDown();
    }

    // Plays the script until it stops asking for frames; `each` runs after every frame with its
    // number (from 0). `frames` counts the frames played.
    Request Play(const std::string& text, const std::function<void(int)>& each = {})
    {
        // A script that does not parse is reported as a test failure, and Failed is returned
        // before a runner is made. A test that expects Failed from a bad step therefore still
        // fails on a typing mistake in its script.
        auto parsed = script::ParseScript(text, "t.script");
        if (!parsed.script) {
            ADD_FAILURE() << parsed.error;
            return Request::Failed;
        }
        // Each Play gets a new runner but hands it the same clock state, so the time and the zone
        // reached by one script are where the next one starts.
        runner.emplace(std::move(*parsed.script), clockState);
        runner->Attach({ input, microphone, nullptr });
        return Continue(each);
    }
    // Drives the runner that Play left, from the step it had reached. Calling it directly is how a
    // test goes on after a restart request.
    Request Continue(const std::function<void(int)>& each = {})
    {
        // The count starts again at each call, so after a restart it covers only the frames played
        // since then.
        frames = 0;
        for (; frames < 100'000; ++frames) {
            // The order matters: BeforeFrame sets up the input the coming frame will read, Frame
            // lets the game read it, and AfterFrame tells the runner how much time went by. A
            // request other than Frame returns before a frame is played, so it adds nothing to the
            // count.
            const Request request = runner->BeforeFrame();
            if (request != Request::Frame)
                return request;
            Frame();
            runner->AfterFrame(FrameDelta);
            // Called before the counter goes up, so the callback sees 0 for the first frame, while
            // `frames` ends as the number played.
            if (each)
                each(frames);
        }
        // Reached only after 100,000 frames, so a step that never completes fails the test instead
        // of hanging it.
        ADD_FAILURE() << "the script never ended";
        return Request::Failed;
    }

    std::shared_ptr<script::ClockState> clockState;
    engine::input::ScriptedInputBackend* input = nullptr;
    engine::input::ScriptedMicrophoneBackend* microphone = nullptr;
    // Kept after Play returns, so a test can read Error(), RestartDelay() or IsFinished(), or
    // resume with Continue.
    std::optional<script::ScriptRunner> runner;
    int frames = 0;
};

} // namespace

TEST_F(ScriptRunnerTest, ButtonStepsReachTheButtonsAsTheArrowKeysDo)
{
    using enum PlayerInput::ButtonState;
    using enum PlayerInput::Button;
    struct Case {
        const char* script;
        PlayerInput::Button button;
        std::vector<ButtonState> states; // the button's state after each frame
    };
    // A press takes two frames, one down and one up, and repeated presses follow with no idle
    // frame between. At 30 frames a second, 0.2s holds for 6 frames: OnPressed, five times Down,
    // then OnReleased in a seventh. A bare hold takes no frame of its own: the 3 waited frames
    // show it, and the release has the fourth.
    const Case cases[] = {
        { "press left", Left, { OnPressed, OnReleased } },
        { "press centre", Center, { OnPressed, OnReleased } },
        { "press right", Right, { OnPressed, OnReleased } },
        { "press right\npress right", Right, { OnPressed, OnReleased, OnPressed, OnReleased } },
        { "press left 3 times", Left, { OnPressed, OnReleased, OnPressed, OnReleased, OnPressed, OnReleased } },
        { "hold right for 0.2s", Right, { OnPressed, Down, Down, Down, Down, Down, OnReleased } },
        { "hold centre\nwait 3 frames\nrelease centre", Center, { OnPressed, Down, Down, OnReleased } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Idle frames let the previous case's OnReleased pass, so the next case starts with its
        // buttons up.
        Frames(3);
        std::vector<ButtonState> states;
        // Gathered over the whole script and checked once, so a stray button gives one failure per
        // case and not one per frame.
        bool othersStill = true;
        EXPECT_EQ(Play(c.script,
                      [&](int) {
                          states.push_back(PlayerInput::GetButtonState(c.button));
                          for (auto other : { Left, Center, Right })
                              if (other != c.button && PlayerInput::GetButtonState(other) != Up)
                                  othersStill = false;
                      }),
            Request::Finished);
        EXPECT_EQ(states, c.states);
        EXPECT_TRUE(othersStill);
    }
}

TEST_F(ScriptRunnerTest, BackIsTheEscapeKey)
{
    using engine::input::KeyCode;
    std::vector<std::pair<bool, bool>> edges; // down, up
    ASSERT_EQ(Play("press back", [&](int) { edges.emplace_back(Input::GetKeyDown(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)); }),
        Request::Finished);
    // The down edge shows in the first frame only and the up edge in the second only.
    EXPECT_EQ(edges, (std::vector<std::pair<bool, bool>> { { true, false }, { false, true } }));
    // The back key must not be taken for a device button as well.
    EXPECT_EQ(PlayerInput::GetButtonState(PlayerInput::Button::Center), ButtonState::Up);
}

TEST_F(ScriptRunnerTest, WaitsTakeTheirFramesAndTheClockRunsWithThem)
{
    struct Case {
        const char* script;
        int frames;
    };
    // Durations turn into frames at 30 a second: 2.5s is 75 and 100ms is 3. Clock and zone steps
    // take no frame, so a script made only of them ends with a count of 0.
    const Case cases[] = {
        { "wait 4 frames", 4 },
        { "wait 1 frame\nwait 1 frame", 2 },
        { "wait 1s", 30 },
        { "wait 2.5s", 75 },
        { "wait 100ms", 3 },
        { "clock +1h\nzone Europe/Berlin\nclock -1h", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const engine::Instant before = clockState->now;
        EXPECT_EQ(Play(c.script), Request::Finished);
        EXPECT_EQ(frames, c.frames);
        if (c.frames > 0) {
            // The tolerance of a millisecond absorbs rounding, as a thirtieth of a second has no
            // exact decimal value.
            EXPECT_NEAR(duration<double>(clockState->now - before).count(), c.frames * FrameDelta, 1e-3);
        }
    }
}

TEST_F(ScriptRunnerTest, ClockStepsMoveTheGamesClock)
{
    // Exact equality works here because SetUp set the clock to this instant and clock steps play
    // no frame that would move it on.
    const engine::Instant start = script::DefaultScriptStart();
    ASSERT_EQ(Play("clock +30h"), Request::Finished);
    EXPECT_EQ(engine::Services::Clock().Now(), start + hours { 30 });
    // One day and six hours is the 30 hours just added, with the sign covering both parts, so the
    // clock is back at the start.
    ASSERT_EQ(Play("clock -1d6h"), Request::Finished);
    EXPECT_EQ(engine::Services::Clock().Now(), start);

    ASSERT_EQ(Play("zone Europe/Berlin\nclock to 2026-07-01 08:00"), Request::Finished);
    // The script gives local time. Berlin is two hours ahead of UTC in July, so 08:00 there is
    // 06:00 UTC; in December it is one hour ahead, so 18:00 becomes 17:00 UTC.
    EXPECT_EQ(engine::Services::Clock().Now(), sys_days { 2026y / July / 1 } + hours { 6 });
    EXPECT_EQ(engine::Services::Clock().CurrentUtcOffset(), hours { 2 });
    ASSERT_EQ(Play("clock to 2026-12-24 18:00"), Request::Finished) << "the zone stays";
    EXPECT_EQ(engine::Services::Clock().Now(), sys_days { 2026y / December / 24 } + hours { 17 });
    ASSERT_EQ(Play("zone UTC\nclock to 2026-12-24 18:00"), Request::Finished);
    EXPECT_EQ(engine::Services::Clock().Now(), sys_days { 2026y / December / 24 } + hours { 18 });
    EXPECT_EQ(engine::Services::Clock().CurrentUtcOffset(), seconds { 0 });

    const engine::Instant before = clockState->now;
    // Berlin's clocks jump from 02:00 to 03:00 that night, so 02:30 never occurs. The zone step
    // before it leaves the instant alone, and the +1h after it would show in the clock if the play
    // went on.
    EXPECT_EQ(Play("zone Europe/Berlin\nclock to 2026-03-29 02:30\nclock +1h"), Request::Failed);
    EXPECT_EQ(runner->Error(), "t.script:2: that local time does not exist in Europe/Berlin (the clocks skip it)");
    EXPECT_EQ(clockState->now, before) << "nothing after the failed step ran";
}

TEST_F(ScriptRunnerTest, AShakeShakesTheDeviceForItsTimeOnly)
{
    std::vector<bool> shaking;
    ASSERT_EQ(Play("wait 3 frames\nshake 0.5s\nwait 0.5s", [&](int) { shaking.push_back(PlayerInput::IsShaking()); }), Request::Finished);
    // 3 waited frames, 15 of shaking and 15 of rest. The shake therefore covers indices 3 to 17.
    ASSERT_EQ(shaking.size(), 33u);
    EXPECT_FALSE(shaking[2]);
    for (std::size_t frame = 3; frame < 18; ++frame)
        EXPECT_TRUE(shaking[frame]) << "frame " << frame;
    EXPECT_FALSE(shaking.back()) << "still shaking 0.5 s after the shake";
    // At rest the accelerometer reads gravity alone, not zero.
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, 0, -1));
}

TEST_F(ScriptRunnerTest, NoiseIsHeardWhileItLastsAndSilenceOtherwise)
{
    // Without a demand nothing asks for the microphone, so the test sets one that always holds.
    PlayerInput::SetMicrophoneDemand([] { return true; });
    std::vector<bool> noisy;
    ASSERT_EQ(Play("wait 10 frames\nnoise 1s\nwait 1s", [&](int) { noisy.push_back(PlayerInput::MicrophoneIsDetectingNoise()); }),
        Request::Finished);
    EXPECT_TRUE(PlayerInput::IsMicrophoneBeingUsed());
    EXPECT_EQ(microphone->OpenDevice(), script::ScriptRunner::MICROPHONE_NAME);
    // 10 waited frames, 30 of noise and 30 of silence.
    ASSERT_EQ(noisy.size(), 70u);
    EXPECT_FALSE(noisy[9]) << "silence before the noise";
    // The noise starts at index 10; the check begins two frames later, which leaves the detection
    // a little time to respond.
    for (std::size_t frame = 12; frame < 40; ++frame)
        EXPECT_TRUE(noisy[frame]) << "frame " << frame;
    EXPECT_FALSE(noisy.back()) << "a second after the noise it is quiet again";
}

// Text goes to the field that has the focus, as typed text; without a focused field the step fails.
TEST_F(ScriptRunnerTest, TypeTypesIntoTheFocusedFieldOnly)
{
    EXPECT_EQ(Play("wait 1 frame\ntype Ada"), Request::Failed);
    EXPECT_EQ(runner->Error(), "t.script:2: no text field has the focus to type into (touch one first)");

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& box = engine::GameObject::Create("Field", canvas.transform());
    box.AddComponent<engine::ui::RectTransform>();
    auto& field = box.AddComponent<engine::ui::InputField>();
    Frame();
    engine::ui::EventSystem::Instance().SetSelectedGameObject(&box);
    ASSERT_TRUE(field.isFocused());
    std::string typedInFrame;
    // The quotes only delimit the text and are not typed, while the angle brackets must arrive as
    // plain characters. The second step adds to the field and does not replace its text.
    ASSERT_EQ(Play("type \"Ada <b>\"\ntype !",
                  [&](int frame) {
                      // Read in the first frame, before the second step adds its "!".
                      if (frame == 0)
                          typedInFrame = field.text();
                  }),
        Request::Finished);
    EXPECT_EQ(typedInFrame, "Ada <b>") << "typed in the step's frame";
    EXPECT_EQ(field.text(), "Ada <b>!");
    EXPECT_EQ(frames, 2);
}

TEST_F(ScriptRunnerTest, TouchesLandWhereTheScriptSaysCountedFromTheTopLeft)
{
    struct Seen {
        glm::vec2 position;
        engine::input::TouchPhase phase;
    };
    std::vector<Seen> seen;
    auto record = [&](int) {
        if (Input::TouchCount() == 1)
            seen.push_back({ Input::GetTouch(0).position, Input::GetTouch(0).phase });
    };
    ASSERT_EQ(Play("touch down 10 20\ntouch move 50% 50%\ntouch move by 10 -10\ntouch up", record), Request::Finished);
    using enum engine::input::TouchPhase;
    ASSERT_EQ(seen.size(), 4u);
    // Scripts count y from the top and the engine from the bottom, so 20 becomes 180 - 20 = 160.
    // For the same reason the move by -10 goes up, from 90 to 100.
    EXPECT_EQ(seen[0].position, glm::vec2(10, HEIGHT - 20));
    EXPECT_EQ(seen[0].phase, Began);
    EXPECT_EQ(seen[1].position, glm::vec2(160, 90));
    EXPECT_EQ(seen[2].position, glm::vec2(170, 100));
    // Lifting the finger gives no point of its own, so the touch ends where it last was.
    EXPECT_EQ(seen[3].position, glm::vec2(170, 100));
    EXPECT_EQ(seen[3].phase, Ended);

    // A glide moves a little every frame and ends where it was sent.
    seen.clear();
    ASSERT_EQ(Play("touch down 0 90\ntouch move 300 90 over 0.5s\ntouch up", record), Request::Finished);
    ASSERT_GE(seen.size(), 15u);
    // The first and the last two entries are left out of the comparison, since the finger need not
    // move in the frame it goes down or in the one it is lifted.
    for (std::size_t i = 2; i + 2 < seen.size(); ++i)
        EXPECT_GT(seen[i].position.x, seen[i - 1].position.x) << "frame " << i;
    EXPECT_EQ(seen.back().position, glm::vec2(300, 90));

    EXPECT_EQ(Play("touch down 10 10\ntouch move by -20 0"), Request::Failed);
    // The message gives the point as the script counts it: 10 - 20 = -10 across, and y still from
    // the top.
    EXPECT_EQ(runner->Error(), "t.script:2: the point (-10, 10) is outside the 320x180 frame");
    // A step far beyond any int is refused the same way.
    EXPECT_EQ(Play("touch down 10 10\ntouch move by 1e30 0"), Request::Failed);
    EXPECT_EQ(runner->Error(), "t.script:2: the point (1e+30, 10) is outside the 320x180 frame");
}

TEST_F(ScriptRunnerTest, ANamedObjectIsTouchedWhereTheMainCameraSeesIt)
{
    engine::GameObject& eye = engine::GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    engine::GameObject& target = engine::GameObject::Create("Target", holder.transform());
    // The camera stays at the origin and sees along +z, so this target falls in the middle of the
    // screen, while its namesake at z = -10 is behind the camera.
    target.transform().SetPosition({ 0, 0, 10 });
    engine::GameObject& other = engine::GameObject::Create("Target");
    other.transform().SetPosition({ 0, 0, -10 });
    Frame();

    std::vector<glm::vec2> seen;
    auto record = [&](int) {
        if (Input::TouchCount() == 1)
            seen.push_back(Input::GetTouch(0).position);
    };
    ASSERT_EQ(Play("touch down on \"Holder/Target\"\ntouch up", record), Request::Finished) << runner->Error();
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front().x, WIDTH / 2.f, 0.01f);
    EXPECT_NEAR(seen.front().y, HEIGHT / 2.f, 0.01f);

    struct Case {
        const char* script;
        const char* error;
    };
    // An empty error means the script must finish. A path has to match the parents too: there is a
    // Target in the scene, but none under Eye.
    const Case cases[] = {
        { "touch down on Missing", "t.script:1: no active object named \"Missing\" in the scene" },
        { "touch down on \"Eye/Target\"", "t.script:1: no active object named \"Eye/Target\" in the scene" },
        // The first "Target" in scene order is the one inside Holder; the loose one is behind the camera.
        { "wait 1 frame\ntouch down on \"Target\"\ntouch up\ntouch down on \"Holder/Target\"", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Request request = Play(c.script);
        // The first character of an empty string is the terminating zero, which counts as false
        // and so selects Finished.
        EXPECT_EQ(request, *c.error ? Request::Failed : Request::Finished);
        EXPECT_EQ(runner->Error(), c.error);
    }
    // Switching off the parent takes its child out of the search, so the bare name now finds the
    // loose Target. That one is active but behind the camera, hence a different error from the one
    // for a missing object.
    holder.SetActive(false);
    EXPECT_EQ(Play("touch down on Target"), Request::Failed);
    EXPECT_EQ(runner->Error(), "t.script:1: \"Target\" is not on the screen");
    eye.SetActive(false);
    EXPECT_EQ(Play("touch down on Target"), Request::Failed);
    EXPECT_EQ(runner->Error(), "t.script:1: no main camera to find \"Target\" on the screen with");
}

TEST_F(ScriptRunnerTest, DumpsWriteTheLiveRecordsAsJson)
{
    // Changed in memory only, so finding false in the file shows that the dump comes from the live
    // record.
    SettingsData::Data().SetHelpEnabled(false);
    // The test does not create this folder, so the dump step has to.
    const auto folder = dataFolder() / "dumps";
    const std::string script
        = "dump save \"" + (folder / "save.json").string() + "\"\ndump settings \"" + (folder / "settings.json").string() + "\"";
    ASSERT_EQ(Play(script), Request::Finished) << runner->Error();
    EXPECT_EQ(frames, 0) << "dumps take no time";
    const auto save = nlohmann::json::parse(std::ifstream(folder / "save.json"));
    EXPECT_TRUE(save.contains("_playData"));
    EXPECT_TRUE(save.contains("_currentDevicesData"));
    const auto settings = nlohmann::json::parse(std::ifstream(folder / "settings.json"));
    EXPECT_EQ(settings.at("_helpEnabled"), false);
    EXPECT_EQ(settings.at("_vibrationEnabled"), true);

    std::filesystem::create_directories(dataFolder() / "taken");
    // An ordinary file where the path needs a folder makes the write fail whatever the user's
    // permissions are.
    std::ofstream(dataFolder() / "taken" / "file") << "x";
    const std::string blocked = "wait 1 frame\ndump save \"" + (dataFolder() / "taken" / "file" / "save.json").string() + "\"";
    EXPECT_EQ(Play(blocked), Request::Failed);
    // Only the start of the message is compared, as the rest depends on the test's folder: rfind
    // from position 0 can match nowhere but at the beginning.
    EXPECT_EQ(runner->Error().rfind("t.script:2: cannot write the save to ", 0), 0u) << runner->Error();
}

TEST_F(ScriptRunnerTest, AScreenshotNeedsSomethingDrawn)
{
    EXPECT_EQ(Play("wait 1 frame\nscreenshot shot.png"), Request::Failed);
    EXPECT_EQ(runner->Error(), "t.script:2: no screenshot: nothing is drawn in this run (no graphics context)");
    // The refused step must not leave an empty file behind in the working folder.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

TEST_F(ScriptRunnerTest, RestartAndQuitAreAskedOfTheProgram)
{
    // The restart request comes back before the second frame, so one frame has been played and the
    // steps after it are still to come.
    ASSERT_EQ(Play("wait 1 frame\nrestart after 30h\nwait 2 frames\nquit\npress left"), Request::Restart);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(runner->RestartDelay(), hours { 30 });
    // The same runner is attached again and keeps its place in the script, so Continue plays the
    // two waited frames and then meets quit.
    runner->Attach({ input, microphone, nullptr });
    EXPECT_EQ(Continue(), Request::Quit);
    EXPECT_EQ(frames, 2) << "the steps after the restart go on";
    // The press after quit is still waiting, so the runner is not finished and the left button has
    // stayed up.
    EXPECT_FALSE(runner->IsFinished()) << "nothing after quit runs";
    EXPECT_EQ(PlayerInput::GetButtonState(PlayerInput::Button::Left), ButtonState::Up);
}
