/*
 * Translates SDL events into the engine's input events. HandleEvent converts key, mouse, wheel,
 * finger and text events and queues them; CollectEvents later hands the queue over and empties it.
 * Positions are turned from SDL's top-left origin to a bottom-left one on the way. The shake-key
 * count, which HandleEvent keeps, decides what Acceleration returns, and the text-input flag
 * decides whether paste keys paste and key repeats are queued.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SdlMicrophoneBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine::input {

namespace {

// While shaking, the stand-in accelerometer jolts sideways by this much every frame, well past the
// usual shake thresholds of one or two g.
constexpr float SHAKE_JOLT = 2.5f;
const glm::vec3 AT_REST { 0, 0, -1 };

KeyCode ToKeyCode(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_AC_BACK: return KeyCode::Escape;
    default: break;
    }
    // Counts on both enums numbering F1 to F12 without gaps: F3 is two past SDLK_F1, so it becomes
    // KeyCode::F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return static_cast<KeyCode>(key); // characters keep their code; other keys pass through
}

// Ctrl+V, or Shift+Insert as the older desktops have it.
bool IsPaste(const SDL_Keysym& key)
{
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

glm::ivec2 WindowSize(std::uint32_t windowId)
{
    glm::ivec2 size { 0, 0 };
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// Flips y within the event's window: in a window 720 high, y 100 becomes 620. WindowSize gives 0
// by 0 for an unknown id, and y then comes out negated.
glm::vec2 FromTopLeft(std::uint32_t windowId, int x, int y)
{
    return { static_cast<float>(x), static_cast<float>(WindowSize(windowId).y - y) };
}

} // namespace

SdlInputBackend::SdlInputBackend()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput(); // SDL starts with text input on; only focused input fields want it
}

SdlInputBackend& SdlInputBackend::Install()
{
    auto backend = std::make_unique<SdlInputBackend>();
    SdlInputBackend& result = *backend;
    InputSystem& system = InputSystem::Instance();
    system.SetBackend(std::move(backend));
    system.SetMicrophoneBackend(std::make_unique<SdlMicrophoneBackend>());
    return result;
}

void SdlInputBackend::SetShakeKeys(KeyCode first, KeyCode second)
{
    _shakeKeys[0] = first;
    _shakeKeys[1] = second;
    // A held key from the old pair would otherwise stay counted, as its release no longer matches.
    _shakeKeysHeld = 0;
}

int SdlInputBackend::PointerIdFor(std::int64_t finger, bool create)
{
    if (auto found = _fingers.find(finger); found != _fingers.end())
        return found->second;
    // A move or release whose press was never seen gets no id, and HandleEvent drops it.
    if (!create)
        return -1;
    return _fingers[finger] = _nextFingerId++;
}

bool SdlInputBackend::HandleEvent(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = ToKeyCode(event.key.keysym.sym);
        // Stands before the repeat check, so holding the keys pastes again at each repeat. The
        // press is swallowed here and does not also reach the queue as a key.
        if (event.type == SDL_KEYDOWN && _textInputActive && IsPaste(event.key.keysym)) {
            if (char* clipboard = SDL_GetClipboardText()) {
                _queued.push_back(InputEvent::Paste(clipboard));
                SDL_free(clipboard);
            }
            return true;
        }
        // A held key repeats as further SDL_KEYDOWN events; letting them through would raise the
        // shake count many times for one release.
        if (event.key.repeat != 0) {
            if (event.type == SDL_KEYDOWN && _textInputActive)
                _queued.push_back(InputEvent::KeyRepeat(key));
            return true;
        }
        const bool down = event.type == SDL_KEYDOWN;
        // The floor at 0 covers a release without a counted press, such as a key held while
        // SetShakeKeys reset the count: -1 would read as shaking.
        for (KeyCode shakeKey : _shakeKeys)
            if (shakeKey != KeyCode::None && shakeKey == key)
                _shakeKeysHeld = std::max(0, _shakeKeysHeld + (down ? 1 : -1));
        _queued.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive on their own; SDL's mouse copies of them would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        _queued.push_back(InputEvent::Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
            Touch::MOUSE_FINGER_ID, FromTopLeft(event.button.windowID, event.button.x, event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        // Only a drag with the left button counts as a touch moving; plain hovering is dropped.
        if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0)
            return true;
        _queued.push_back(InputEvent::Pointer(
            Kind::PointerMove, Touch::MOUSE_FINGER_ID, FromTopLeft(event.motion.windowID, event.motion.x, event.motion.y)));
        return true;
    case SDL_MOUSEWHEEL: {
        // With flipped scrolling SDL reports both axes reversed, so -1 turns them back to the
        // normal sense.
        float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        // The pointer's place, so the wheel scrolls the list under it.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        _queued.push_back(InputEvent::Wheel(
            { direction * event.wheel.preciseX, direction * event.wheel.preciseY }, FromTopLeft(event.wheel.windowID, x, y)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = PointerIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0)
            return true;
        const glm::ivec2 size = WindowSize(event.tfinger.windowID);
        // SDL gives finger places as fractions of the window from the top left: (0.25, 0.1) in a
        // 400 by 800 window becomes (100, 720).
        const glm::vec2 position { event.tfinger.x * static_cast<float>(size.x), (1.f - event.tfinger.y) * static_cast<float>(size.y) };
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
            : event.type == SDL_FINGERUP               ? Kind::PointerUp
                                                       : Kind::PointerMove;
        _queued.push_back(InputEvent::Pointer(kind, id, position));
        // Forgotten only after its release has been queued under its id; the next touch gets a new
        // number even if SDL reuses the finger id.
        if (event.type == SDL_FINGERUP)
            _fingers.erase(event.tfinger.fingerId);
        return true;
    }
    case SDL_TEXTINPUT: _queued.push_back(InputEvent::Text(event.text.text)); return true;
    case SDL_TEXTEDITING: _queued.push_back(InputEvent::Composition(event.edit.text, event.edit.start)); return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _shakeKeysHeld = 0; // the key-up goes to another window
        return false;
    default: return false;
    }
}

void SdlInputBackend::CollectEvents(std::vector<InputEvent>& events)
{
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

glm::vec3 SdlInputBackend::Acceleration()
{
    if (_shakeKeysHeld == 0)
        return AT_REST;
    // Flips per call, not by time: successive calls while shaking give x of 2.5, then -2.5, a
    // change of 5 between readings.
    _shakeSign = !_shakeSign;
    return AT_REST + glm::vec3 { _shakeSign ? SHAKE_JOLT : -SHAKE_JOLT, 0, 0 };
}

void SdlInputBackend::SetTextInputActive(bool active)
{
    // Set even without video, since HandleEvent's paste and repeat handling depends on this flag
    // and not on SDL's own state.
    _textInputActive = active;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace engine::input
