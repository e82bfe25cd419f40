/*
 * Plays a script by turning each step into a queue of small operations, which are either actions
 * run at once or waits for frames or seconds. BeforeFrame runs actions until a wait stands at the
 * front, expanding the next step whenever the queue is empty, then feeds the input that lasts over
 * frames. AfterFrame moves the clock and counts the front wait down, so the two must be called in
 * turn around each frame. Actions read the session when they run, so Attach has to come first and
 * again after a restart. The first failure is kept in _error and stops the script for good.
 */
#include "app/script/ScriptRunner.h"

#include "app/CrashReport.h"
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/ScriptedMicrophoneBackend.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "foundation/JsonSerialize.h"
#include "foundation/settings/SettingsData.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>

namespace script {

namespace {

using engine::input::KeyCode;

// The keys a player presses for the buttons: the arrows, and Escape for back.
KeyCode KeyFor(Button button)
{
    switch (button) {
    case Button::Left: return KeyCode::LeftArrow;
    case Button::Centre: return KeyCode::UpArrow;
    case Button::Right: return KeyCode::RightArrow;
    case Button::Back: return KeyCode::Escape;
    }
    // Reached only by a value outside the enum.
    return KeyCode::UpArrow;
}

// A shake swings the accelerometer by this much either way, frame by frame: well past the game's
// shake threshold of 2 g.
constexpr float SHAKE_SWING = 3.f;
// Gravity alone, 1 g along negative z. A shake keeps this z and swings x.
const glm::vec3 AT_REST { 0, 0, -1 };
// Noise is a square wave of this amplitude (its square is past the game's noise threshold).
constexpr float NOISE_AMPLITUDE = 0.9f;

enum TouchKind { Down, Move, Up };

// Whether the object's path from its root ends with the '/'-separated names of `path`.
bool PathEndsWith(const engine::GameObject& object, std::string_view path)
{
    const engine::Transform* at = &object.transform();
    while (!path.empty()) {
        if (!at)
            return false;
        const std::size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        const std::string& actual = at->gameObject().Name();
        // A copy's "(Clone)" may be left out: the script names the template's object.
        if (actual != name && actual != std::string(name) + "(Clone)")
            return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        at = at->parent();
    }
    return true;
}

// Depth first, a parent before its children. An inactive object ends the search of its whole
// branch.
engine::GameObject* FindIn(engine::GameObject& object, std::string_view path)
{
    if (!object.activeInHierarchy())
        return nullptr;
    if (PathEndsWith(object, path))
        return &object;
    for (const auto& child : object.transform().Children())
        if (engine::GameObject* found = FindIn(*child, path))
            return found;
    return nullptr;
}

// The first active object, in scene order, whose path ends with `path` ("tab", "BatteryTab/tab").
engine::GameObject* FindByPath(std::string_view path)
{
    for (engine::GameObject* root : engine::Runtime::Current().AllRoots())
        if (engine::GameObject* found = FindIn(*root, path))
            return found;
    return nullptr;
}

} // namespace

// The clock state is shared, so what the steps change here is what a ScriptClock on the same state
// reports.
ScriptRunner::ScriptRunner(Script script, std::shared_ptr<ClockState> clock)
    : _script(std::move(script))
    , _clock(std::move(clock))
{
}

void ScriptRunner::Attach(Session session)
{
    _session = session;
    // Counts from zero again, so a screenshot right after a restart fails until the new session
    // has run a frame.
    _framesThisSession = 0;
    _shaking = false;
    _noisy = false;
    _touching = false;
    _glide.reset();
    if (_session.microphone)
        _session.microphone->SetDevices({ MICROPHONE_NAME });
}

void ScriptRunner::Fail(const std::string& message)
{
    const int line = _current ? _current->line : 0;
    _error = _script.name + ":" + std::to_string(line) + ": " + message;
}

ScriptRunner::Request ScriptRunner::BeforeFrame()
{
    // A failure is final: later calls give the same answer and run nothing more.
    if (!_error.empty())
        return Request::Failed;
    for (;;) {
        // An operation with an action is due now; one without is a wait, which ends this loop and
        // lets the frame run.
        while (!_ops.empty() && _ops.front().action) {
            Op op = std::move(_ops.front());
            // Taken off the queue before it runs, so that a quit or restart, which returns from
            // here, does not leave it to run again.
            _ops.pop_front();
            if (!op.action())
                return Request::Failed;
            if (_quitRequested)
                return Request::Quit;
            if (_restartRequested) {
                // Cleared before returning, so that the next call goes on with the step after the
                // restart.
                _restartRequested = false;
                return Request::Restart;
            }
        }
        if (!_ops.empty())
            break;
        if (_next >= _script.steps.size())
            return Request::Finished;
        // Points into _script.steps, as do the references the queued actions hold, so that vector
        // must not change while the script plays.
        _current = &_script.steps[_next++];
        const std::string step = _script.name + ":" + std::to_string(_current->line) + ": " + _current->source;
        // Logged before the step is expanded, so the log names a step before any of its actions
        // run.
        engine::Log::Info("[Script] " + step);
        CrashReport::SetStep(step);
        Expand(*_current);
    }

    // This frame's share of what lasts over frames.
    if (_session.input) {
        if (_shaking) {
            _shakeSign = !_shakeSign;
            _session.input->SetAcceleration({ _shakeSign ? SHAKE_SWING : -SHAKE_SWING, 0, -1 });
        }
        if (_glide && _touching) {
            // The seconds are above zero here, since only a timed move starts a glide. Over 0.1 s
            // at 30 frames a second the frames see the touch at 0, 1/3 and 2/3 of the way, and the
            // step's closing action then puts it on the end point.
            const double t = std::min(1.0, _glide->elapsed / _glide->seconds);
            _touchAt = glm::mix(_glide->from, _glide->to, static_cast<float>(t));
            _session.input->PointerMove(engine::input::Touch::MOUSE_FINGER_ID, _touchAt);
        }
    }
    if (_session.microphone && _session.microphone->IsOpen()) {
        // A frame's worth of samples at the rate the game opened the device with.
        const int rate = _session.microphone->OpenFrequency() > 0 ? _session.microphone->OpenFrequency() : 44100;
        // Sized for 30 frames a second, plus one sample to make up for the rounded-down division:
        // 44100 gives 1471. The samples stay zero without noise, so an open microphone hears
        // silence rather than nothing.
        std::vector<float> samples(static_cast<std::size_t>(rate / 30 + 1), 0.f);
        if (_noisy)
            for (float& sample : samples) {
                _noiseSign = !_noiseSign;
                sample = _noiseSign ? NOISE_AMPLITUDE : -NOISE_AMPLITUDE;
            }
        _session.microphone->Feed(samples);
    }
    return Request::Frame;
}

void ScriptRunner::AfterFrame(float deltaSeconds)
{
    ++_framesThisSession;
    _clock->now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(deltaSeconds));
    if (_glide)
        _glide->elapsed += deltaSeconds;
    // Only a wait at the front is counted down; an action there is left for BeforeFrame.
    if (_ops.empty() || _ops.front().action)
        return;
    Op& wait = _ops.front();
    // Waits made with 0 frames are counted in seconds, and as the check comes after the frame,
    // even a wait of 0 seconds takes one frame. At 1/30 s a frame, 0.1 s takes three.
    if (wait.frames > 0) {
        if (--wait.frames == 0)
            _ops.pop_front();
    } else {
        wait.seconds -= deltaSeconds;
        // Float frame times add up to a hair under a whole second.
        if (wait.seconds <= 1e-6)
            _ops.pop_front();
    }
}

// Gives a position in pixels from the bottom-left, or calls Fail and gives nothing. Objects are
// looked up at the moment of the call, so the answer holds for the scene as it stands then.
std::optional<glm::vec2> ScriptRunner::Resolve(const TouchTarget& target)
{
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (target.point) {
        const ScreenPoint& point = *target.point;
        float x = point.xPercent ? point.x / 100.f * width : point.x;
        float y = point.yPercent ? point.y / 100.f * height : point.y;
        // The touch is kept from the bottom-left, so its y is turned round before the step is
        // added. In a frame 800 high, a touch at 600 is 200 from the top; a step of 50 down makes
        // that 250, and 550 is returned.
        if (target.relative) {
            x += _touchAt.x;
            y += height - _touchAt.y;
        }
        if (x < 0 || x > width || y < 0 || y > height) {
            // Printed as floats: a step far off the frame need not fit an int.
            Fail(fmt::format("the point ({:.6g}, {:.6g}) is outside the {:.0f}x{:.0f} frame", x, y, width, height));
            return std::nullopt;
        }
        // Scripts count from the top-left, as a screenshot does; touches from the bottom-left.
        return glm::vec2(x, height - y);
    }
    // A target with neither point nor name means the place where the touch already is.
    if (target.object.empty())
        return _touchAt;
    engine::GameObject* object = FindByPath(target.object);
    if (!object) {
        Fail("no active object named \"" + target.object + "\" in the scene");
        return std::nullopt;
    }
    // A UI element is where its canvas shows the middle of its rectangle.
    if (const auto* element = object->GetComponent<engine::ui::RectTransform>()) {
        if (engine::ui::Canvas* canvas = object->GetComponentInParent<engine::ui::Canvas>()) {
            const auto corners = element->GetWorldCorners();
            // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle. An element
            // with no canvas above it falls through to the camera below.
            const glm::vec2 screen = canvas->rootCanvas().WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
            if (screen.x < 0 || screen.x > width || screen.y < 0 || screen.y > height) {
                Fail("\"" + target.object + "\" is not on the screen");
                return std::nullopt;
            }
            return screen;
        }
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Fail("no main camera to find \"" + target.object + "\" on the screen with");
        return std::nullopt;
    }
    // An object that draws is where its picture is, which a mesh made away from its origin is not.
    const engine::Renderer* renderer = object->GetComponent<engine::Renderer>();
    const glm::vec3 place = renderer ? renderer->bounds().center : object->transform().position();
    const glm::vec3 screen = camera->WorldToScreenPoint(place);
    // Depth must be positive, as a point behind the camera can still project to coordinates within
    // the frame. Written as a negation, the test also turns away a depth that is not a number.
    if (!(screen.z > 0) || screen.x < 0 || screen.x > width || screen.y < 0 || screen.y > height) {
        Fail("\"" + target.object + "\" is not on the screen");
        return std::nullopt;
    }
    return glm::vec2(screen);
}

// Resolves the target first, so a failed step leaves both _touchAt and the backend as they were.
// Any kind other than Down and Move lifts the touch.
bool ScriptRunner::Touch(int kind, const TouchTarget& target)
{
    if (!_session.input) {
        Fail("no scripted input");
        return false;
    }
    auto at = Resolve(target);
    if (!at)
        return false;
    _touchAt = *at;
    constexpr int FINGER = engine::input::Touch::MOUSE_FINGER_ID;
    switch (kind) {
    case Down:
        _session.input->PointerDown(FINGER, _touchAt);
        _touching = true;
        break;
    case Move: _session.input->PointerMove(FINGER, _touchAt); break;
    default:
        _session.input->PointerUp(FINGER, _touchAt);
        _touching = false;
        break;
    }
    return true;
}

// Only records the path; BeforeFrame moves the touch along it. The end is worked out once here, so
// an object that moves during the glide is not followed.
bool ScriptRunner::StartGlide(const TouchTarget& target, double seconds)
{
    const glm::vec2 from = _touchAt;
    auto to = Resolve(target);
    if (!to)
        return false;
    _glide = Glide { from, *to, seconds, 0 };
    return true;
}

bool ScriptRunner::WriteText(const std::filesystem::path& path, const std::string& text, const char* what)
{
    std::error_code error;
    // An error in making the folder is not looked at here, since opening the file then fails and
    // reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Flushed before the check, because a full disk may only show once the buffered text is
    // written out.
    if (!file || !(file << text) || !file.flush()) {
        Fail(std::string("cannot write the ") + what + " to " + path.string());
        return false;
    }
    engine::Log::Info("[Script] Wrote the " + std::string(what) + " to " + path.string());
    return true;
}

// Queues operations without running any. The actions capture this runner and the step by
// reference, so the runner must stay at the same address while operations are queued. Whatever can
// change before an action's turn, such as the session, the focus or the zone, is checked inside
// the action and not here.
void ScriptRunner::Expand(const Step& step)
{
    using Kind = Step::Kind;
    auto act = [this](std::function<bool()> action) { _ops.push_back(Op { std::move(action), 0, 0 }); };
    auto frames = [this](int count) { _ops.push_back(Op { nullptr, count, 0 }); };
    auto seconds = [this](double amount) { _ops.push_back(Op { nullptr, 0, amount }); };
    auto key = [this](Button button, bool down) {
        return [this, button, down] {
            if (!_session.input) {
                Fail("no scripted input");
                return false;
            }
            down ? _session.input->KeyDown(KeyFor(button)) : _session.input->KeyUp(KeyFor(button));
            return true;
        };
    };

    switch (step.kind) {
    case Kind::WaitFrames: frames(step.frames); break;
    case Kind::WaitSeconds: seconds(step.seconds); break;
    case Kind::Press:
        // Down for a frame and up for a frame, so the game sees both edges before the next step.
        for (int press = 0; press < step.frames; ++press) {
            act(key(step.button, true));
            frames(1);
            act(key(step.button, false));
            frames(1);
        }
        break;
    case Kind::Hold:
        act(key(step.button, true));
        // Without seconds no wait is queued, so the next step acts before the same frame: two such
        // holds in a row put both buttons down together.
        if (step.seconds > 0) {
            seconds(step.seconds);
            act(key(step.button, false));
            frames(1);
        }
        break;
    case Kind::Release:
        act(key(step.button, false));
        frames(1);
        break;
    case Kind::TouchDown:
        act([this, &step] { return Touch(Down, step.target); });
        frames(1);
        break;
    case Kind::TouchMove:
        if (step.seconds > 0) {
            act([this, &step] { return StartGlide(step.target, step.seconds); });
            seconds(step.seconds);
            act([this] {
                // Sets the exact end point, which the last frame of the glide may fall short of,
                // and drops the glide so that BeforeFrame no longer moves the touch.
                if (_glide)
                    _touchAt = _glide->to;
                _glide.reset();
                if (_session.input && _touching)
                    _session.input->PointerMove(engine::input::Touch::MOUSE_FINGER_ID, _touchAt);
                return true;
            });
        } else {
            act([this, &step] { return Touch(Move, step.target); });
        }
        frames(1);
        break;
    case Kind::TouchUp:
        act([this, &step] { return Touch(Up, step.target); });
        frames(1);
        break;
    case Kind::Shake:
        // The assignment's value, true, doubles as the action's success.
        act([this] { return _shaking = true; });
        seconds(step.seconds);
        act([this] {
            _shaking = false;
            // Without this the accelerometer would stay at the last swing.
            if (_session.input)
                _session.input->SetAcceleration(AT_REST);
            return true;
        });
        break;
    case Kind::Type:
        act([this, &step] {
            const engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
            if (!events || !events->WantsTextInput()) {
                Fail("no text field has the focus to type into (touch one first)");
                return false;
            }
            if (_session.input)
                _session.input->Type(step.text);
            return true;
        });
        frames(1);
        break;
    case Kind::Scroll:
        // One notch a frame, as a wheel turned by hand reaches the game.
        for (int notch = 0; notch < step.frames; ++notch) {
            // Any text other than "up" scrolls down.
            act([this, up = step.text == "up"] {
                if (_session.input)
                    _session.input->Wheel({ 0, up ? 1.f : -1.f });
                return true;
            });
            frames(1);
        }
        break;
    case Kind::Noise:
        act([this] { return _noisy = true; });
        seconds(step.seconds);
        act([this] {
            _noisy = false;
            return true;
        });
        break;
    case Kind::ClockBy:
        act([this, &step] {
            // Adds elapsed time, not calendar time: a day is 24 hours even where the zone's clocks
            // change.
            _clock->now += step.by;
            return true;
        });
        break;
    case Kind::ClockTo:
        act([this, &step] {
            std::string error;
            // Read in the zone in force when this step runs, so a zone step has to come before it
            // to count. A time the clocks skip fails the step here.
            auto instant = _clock->zone.FromLocal(step.date, error);
            if (!instant) {
                Fail(error);
                return false;
            }
            _clock->now = *instant;
            return true;
        });
        break;
    case Kind::Zone:
        act([this, &step] {
            if (!step.zone) {
                Fail("no zone named " + step.text);
                return false;
            }
            // Only the zone changes; the instant stays, so the same moment now reads as another
            // local time.
            _clock->zone = *step.zone;
            return true;
        });
        break;
    case Kind::Screenshot:
        act([this, &step] {
            std::string error;
            if (!_session.graphics) {
                Fail("no screenshot: nothing is drawn in this run (no graphics context)");
                return false;
            }
            // Actions run before the coming frame, so what is captured is the frame drawn last,
            // and there must have been one.
            if (_framesThisSession == 0) {
                Fail("no screenshot: no frame has been drawn yet (wait a frame first)");
                return false;
            }
            std::error_code folderError;
            if (step.path.has_parent_path())
                std::filesystem::create_directories(step.path.parent_path(), folderError);
            if (!_session.graphics->Screenshot(step.path, &error)) {
                Fail("cannot write the screenshot " + step.path.string() + ": " + error);
                return false;
            }
            return true;
        });
        break;
    case Kind::DumpSave:
        // The record is serialised when the action runs, so it holds what the earlier steps led
        // to.
        act([this, &step] { return WriteText(step.path, JsonSerialize::Json::Serialize(PlayerData::Data(), true), "save"); });
        break;
    case Kind::DumpSettings:
        act([this, &step] { return WriteText(step.path, JsonSerialize::Json::Serialize(SettingsData::Data(), true), "settings"); });
        break;
    case Kind::Restart:
        act([this, &step] {
            // The delay is only handed over: the caller moves the clock by it while the game is
            // closed. The queue is empty after this action, so nothing of an old step carries over
            // into the new session.
            _restartDelay = step.by;
            _restartRequested = true;
            return true;
        });
        break;
    case Kind::Quit: act([this] { return _quitRequested = true; }); break;
    }
}

} // namespace script
