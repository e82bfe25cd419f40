/*
 * Turns a backend's stream of events into a snapshot that stays the same for the whole frame, and
 * feeds the microphone recording. BeginFrame clears the last frame's edges, then runs the events
 * held back earlier and the new ones through Apply, which updates the state or holds an event back
 * again. The recording object exists just while its device is open, so the methods that close the
 * device also drop the recording.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/ScriptedMicrophoneBackend.h"

#include <algorithm>

namespace engine::input {

namespace {

// Keys that also go into the text event list, so that a text field can handle them in order with
// the typed text.
bool IsEditingKey(KeyCode key)
{
    switch (key) {
    case KeyCode::Backspace:
    case KeyCode::Delete:
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
    case KeyCode::Home:
    case KeyCode::End:
    case KeyCode::Return:
    case KeyCode::Escape: return true;
    default: return false;
    }
}

} // namespace

// A null backend is replaced by a scripted one, so the other methods can use both pointers without
// a check.
InputSystem::InputSystem(std::unique_ptr<InputBackend> backend, std::unique_ptr<MicrophoneBackend> microphone)
    : _backend(backend ? std::move(backend) : std::make_unique<ScriptedInputBackend>())
    , _microphone(microphone ? std::move(microphone) : std::make_unique<ScriptedMicrophoneBackend>())
{
}

InputSystem::~InputSystem()
{
    if (_recording)
        _microphone->Close();
}

InputSystem* InputSystem::Current() { return Runtime::Exists() ? Runtime::Current().GetSystem<InputSystem>() : nullptr; }

InputSystem& InputSystem::Instance() { return Runtime::Current().System<InputSystem>(); }

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend)
{
    _backend = backend ? std::move(backend) : std::make_unique<ScriptedInputBackend>();
    // The new backend has to be told the current state, because SetTextInputActive forwards only
    // changes.
    _backend->SetTextInputActive(_textInputActive);
}

void InputSystem::SetMicrophoneBackend(std::unique_ptr<MicrophoneBackend> microphone)
{
    if (_recording) {
        // The device is closed through the backend that opened it, before that one is replaced.
        // The samples recorded so far are lost.
        _microphone->Close();
        _recording.reset();
    }
    _microphone = microphone ? std::move(microphone) : std::make_unique<ScriptedMicrophoneBackend>();
}

void InputSystem::BeginFrame()
{
    _pressed.clear();
    _released.clear();
    _scroll = { 0, 0 };
    _text.clear();
    _textEvents.clear();
    _touchesBegunThisFrame.clear();
    // Finished touches stay for one frame so that readers see how they ended. They must go before
    // the events are applied, or a held-back press with the same id would find the old touch and
    // wait again.
    std::erase_if(_touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (Touch& touch : _touches) {
        // A touch that gets no event this frame keeps these values, so a finger held still reads
        // as stationary with no movement.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = { 0, 0 };
    }

    // The held-back events go first and the backend appends the new ones after them, which keeps
    // the order of arrival across frames.
    _incoming.swap(_deferred);
    _deferred.clear();
    // The waiting marks last one frame. If they stayed, every later event of that key or pointer
    // would be held back again.
    _deferredKeys.clear();
    _deferredPointers.clear();
    _backend->CollectEvents(_incoming);
    for (const InputEvent& event : _incoming)
        Apply(event);
    _incoming.clear();

    _acceleration = _backend->Acceleration();

    if (_recording) {
        _captured.clear();
        // Taken once per frame, so the position and samples of the recording stay the same for all
        // readers within it.
        _microphone->TakeSamples(_captured);
        _recording->Append(_captured);
    }
}

void InputSystem::SetTextInputActive(bool active)
{
    if (active == _textInputActive)
        return;
    _textInputActive = active;
    _backend->SetTextInputActive(active);
}

// The pointer leads into the touch list and is good only until that list changes.
Touch* InputSystem::FindTouch(int id)
{
    auto found = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& touch) { return touch.fingerId == id; });
    return found == _touches.end() ? nullptr : &*found;
}

void InputSystem::Apply(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const int code = static_cast<int>(event.key);
        // One edge per key and frame: a second change waits for the next frame, and once one event of a
        // key waits, the later ones wait too, to keep their order.
        const bool changedThisFrame = _pressed.contains(event.key) || _released.contains(event.key);
        // Down, up and down again within one frame spread over three: pressed in the first,
        // released in the second, pressed again in the third.
        const bool defer = _deferredKeys.contains(code) || changedThisFrame;
        if (defer) {
            _deferredKeys.insert(code);
            _deferred.push_back(event);
            return;
        }
        if (event.kind == Kind::KeyDown) {
            // A second down for a key already held makes no new edge, though an editing key still
            // reaches the text events. An up for a key that is not held does nothing.
            if (_held.insert(event.key).second)
                _pressed.insert(event.key);
            if (IsEditingKey(event.key))
                _textEvents.push_back({ TextInputEvent::Kind::Key, {}, 0, event.key });
        } else if (_held.erase(event.key) > 0) {
            _released.insert(event.key);
        }
        return;
    }
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel: {
        const int id = event.pointerId;
        bool defer = _deferredPointers.contains(id);
        Touch* touch = FindTouch(id);
        // Whatever follows a press in its own frame waits: a slow frame must not begin the touch where
        // the finger already moved to, off what it pressed.
        if (!defer && touch && _touchesBegunThisFrame.contains(id))
            defer = true;
        // The ended touch must remain visible this frame, so its entry cannot be reused yet.
        if (!defer && touch && event.kind == Kind::PointerDown
            && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled))
            defer = true; // a new touch with the id of one that ended this frame starts next frame
        if (defer) {
            _deferredPointers.insert(id);
            _deferred.push_back(event);
            return;
        }
        if (event.kind == Kind::PointerDown) {
            if (touch) { // a down without its up: treat as a move
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                return;
            }
            _touches.push_back(Touch { id, event.position, { 0, 0 }, TouchPhase::Began });
            _touchesBegunThisFrame.insert(id);
            return;
        }
        // Drops moves of a pointer that is not pressed, and anything that follows the end of a
        // touch.
        if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
            return;
        // Movement adds up over the frame: moves from 10 to 14 and then to 20 leave a delta of 10.
        // A release adds its own last step before the touch ends.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        if (event.kind == Kind::PointerMove) {
            if (touch->phase != TouchPhase::Began)
                touch->phase = TouchPhase::Moved;
        } else {
            touch->phase = event.kind == Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        return;
    }
    case Kind::Wheel:
        // Amounts add up over the frame, while the last position wins.
        _scroll += event.position;
        _scrollPosition = event.at;
        return;
    case Kind::Text:
        _text += event.text;
        _textEvents.push_back({ TextInputEvent::Kind::Text, event.text });
        return;
    case Kind::Paste:
        _text += event.text;
        _textEvents.push_back({ TextInputEvent::Kind::Paste, event.text });
        return;
    // Left out of the typed text, because a composition is still in progress and may change.
    case Kind::Composition: _textEvents.push_back({ TextInputEvent::Kind::Composition, event.text, event.cursor }); return;
    case Kind::KeyRepeat:
        // Held and pressed keys are not touched, so a key held down gives one GetKeyDown however
        // often it repeats.
        if (IsEditingKey(event.key))
            _textEvents.push_back({ TextInputEvent::Kind::Key, {}, 0, event.key });
        return;
    }
}

bool InputSystem::StartRecording(const std::string& device, bool loop, int lengthSeconds, int frequency)
{
    // This comes before the checks, so a start that fails still ends the previous recording.
    if (_recording) {
        _microphone->Close();
        _recording.reset();
    }
    if (lengthSeconds <= 0 || frequency <= 0) {
        Log::Warning("[Microphone] A recording needs a positive length and frequency");
        return false;
    }
    if (!_microphone->Open(device, frequency)) {
        Log::Warning("[Microphone] Could not open the recording device \"" + device + "\"");
        return false;
    }
    // The size is counted in samples: 2 seconds at 16000 per second make 32000.
    _recording.emplace(device, frequency, lengthSeconds * frequency, loop);
    return true;
}

void InputSystem::EndRecording(const std::string& device)
{
    // An empty name matches whatever runs; another device's name leaves the recording alone.
    if (!_recording || (!device.empty() && device != _recording->Device()))
        return;
    _microphone->Close();
    _recording.reset();
}

const MicrophoneRecording* InputSystem::Recording(const std::string& device) const
{
    if (!_recording || (!device.empty() && device != _recording->Device()))
        return nullptr;
    // Valid until the recording is ended or replaced, so callers should fetch it again instead of
    // keeping it.
    return &*_recording;
}

} // namespace engine::input
