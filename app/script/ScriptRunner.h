#pragma once

#include "app/script/Script.h"
#include "app/script/ScriptClock.h"

#include "engine/render/Forward.h"

#include <glm/glm.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine::input {
class ScriptedInputBackend;
class ScriptedMicrophoneBackend;
} // namespace engine::input

namespace script {

// Plays a script against the running game, frame by frame. The program calls BeforeFrame before each
// frame and AfterFrame after it; the runner acts through the scripted input and microphone, the
// script's clock, the save and the settings records, and the graphics context's frame.
class ScriptRunner {
public:
    // What one start of the game gives the runner to act on (a restart gives new ones).
    struct Session {
        engine::input::ScriptedInputBackend* input = nullptr;
        engine::input::ScriptedMicrophoneBackend* microphone = nullptr;
        const engine::GraphicsContext* graphics = nullptr;
    };

    enum class Request {
        Frame,    // run a frame, then call AfterFrame
        Restart,  // close the game, move the clock by RestartDelay(), start it again, Attach, go on
        Quit,     // the script asked to quit
        Finished, // no steps are left
        Failed,   // a step failed; Error() says which and why
    };

    ScriptRunner(Script script, std::shared_ptr<ClockState> clock);

    // The device name the scripted microphone offers.
    static constexpr const char* MICROPHONE_NAME = "Script microphone";

    // A new start of the game: the scripted backends are set up, nothing is held or touching.
    void Attach(Session session);
    // Runs the steps that take no time up to the next that needs a frame, and feeds this frame's
    // input (a shake, microphone samples, a gliding touch).
    Request BeforeFrame();
    // The frame of `deltaSeconds` has run: the clock moves on by it, and so do the waits.
    void AfterFrame(float deltaSeconds);

    const std::string& Error() const { return _error; }
    std::chrono::milliseconds RestartDelay() const { return _restartDelay; }
    bool IsFinished() const { return _next >= _script.steps.size() && _ops.empty(); }

private:
    // One piece of a step: an action now, or a wait of frames or seconds.
    struct Op {
        std::function<bool()> action; // false: the step failed (_error says why)
        int frames = 0;
        double seconds = 0;
    };

    void Expand(const Step& step);
    void Fail(const std::string& message);
    bool Touch(int kind, const TouchTarget& target);
    bool StartGlide(const TouchTarget& target, double seconds);
    std::optional<glm::vec2> Resolve(const TouchTarget& target);
    bool WriteText(const std::filesystem::path& path, const std::string& text, const char* what);

    Script _script;
    std::shared_ptr<ClockState> _clock;
    Session _session;
    std::size_t _next = 0;
    const Step* _current = nullptr;
    std::deque<Op> _ops;
    std::string _error;
    std::chrono::milliseconds _restartDelay { 0 };
    bool _restartRequested = false;
    bool _quitRequested = false;
    int _framesThisSession = 0;

    // Effects that last over frames.
    bool _shaking = false;
    bool _shakeSign = false;
    bool _noisy = false;
    bool _noiseSign = false;
    glm::vec2 _touchAt { 0, 0 };
    bool _touching = false;
    struct Glide {
        glm::vec2 from;
        glm::vec2 to;
        double seconds = 0;
        double elapsed = 0;
    };
    std::optional<Glide> _glide;
};

} // namespace script
