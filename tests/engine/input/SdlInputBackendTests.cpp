/*
 * Feeds hand-built SDL events to the SDL input backend and checks the engine events that come out.
 * HandleEvent translates an event and queues the result, and CollectEvents then hands the queue
 * over, so a test sends its events first and collects once. Acceleration bypasses the queue: it is
 * read directly and depends on whether a shift key is down. No window or SDL event loop is
 * involved.
 */
#include "engine/input/SdlInputBackend.h"
#include "engine/input/Touch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace engine::input;

namespace {

// The event starts zeroed, so fields not set here read as 0. A repeat of 0 marks a real press; SDL
// sets it to another value when a held key repeats.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// The which field tells a real mouse from the copies SDL makes out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The position stays at zero, so tests built on this can check ids and kinds but not coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID finger)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.fingerId = finger;
    return event;
}

std::vector<InputEvent> Collect(SdlInputBackend& backend)
{
    std::vector<InputEvent> events;
    backend.CollectEvents(events);
    return events;
}

} // namespace

TEST(SdlInputBackendTest, MapsTheGameKeysAndPassesOthersThrough)
{
    struct Case {
        SDL_Keycode sdl;
        KeyCode expected;
    };
    // Two SDL keys, escape and the back key, end up as the same Escape code. The keypad Enter has
    // no named counterpart in the table and is expected to keep its raw SDL value.
    const Case cases[] = {
        { SDLK_RIGHT, KeyCode::RightArrow },
        { SDLK_LEFT, KeyCode::LeftArrow },
        { SDLK_UP, KeyCode::UpArrow },
        { SDLK_DOWN, KeyCode::DownArrow },
        { SDLK_ESCAPE, KeyCode::Escape },
        { SDLK_AC_BACK, KeyCode::Escape },
        { SDLK_LSHIFT, KeyCode::LeftShift },
        { SDLK_a, KeyCode::A },
        { SDLK_F5, KeyCode::F5 },
        { SDLK_KP_ENTER, static_cast<KeyCode>(SDLK_KP_ENTER) },
    };
    for (const Case& keyCase : cases) {
        // A new backend for each row keeps the one-event count below free of earlier rows.
        SdlInputBackend backend;
        SDL_Event down = Key(SDL_KEYDOWN, keyCase.sdl);
        EXPECT_TRUE(backend.HandleEvent(&down));
        const auto events = Collect(backend);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(events[0].key, keyCase.expected) << SDL_GetKeyName(keyCase.sdl);
    }
}

TEST(SdlInputBackendTest, KeyRepeatsAreNotPresses)
{
    SdlInputBackend backend;
    SDL_Event down = Key(SDL_KEYDOWN, SDLK_RIGHT);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_RIGHT, 1);
    backend.HandleEvent(&down);
    backend.HandleEvent(&repeat);
    EXPECT_EQ(Collect(backend).size(), 1u);
}

TEST(SdlInputBackendTest, HoldingShiftShakesAndReleasingStops)
{
    SdlInputBackend backend;
    EXPECT_EQ(backend.Acceleration(), glm::vec3(0, 0, -1));
    SDL_Event down = Key(SDL_KEYDOWN, SDLK_RSHIFT);
    backend.HandleEvent(&down);
    // Each call flips the jolt, so two calls stand in for two frames. The values are stored
    // because asking again would give a different answer.
    const glm::vec3 first = backend.Acceleration();
    const glm::vec3 second = backend.Acceleration();
    // Every frame jolts the other way, far from rest.
    EXPECT_GE(glm::length(first - glm::vec3(0, 0, -1)), 2.f);
    // At least 2 away from rest on opposite sides makes the two readings at least 4 apart; two
    // jolts to the same side would fail here.
    EXPECT_GE(glm::length(second - first), 4.f);
    SDL_Event up = Key(SDL_KEYUP, SDLK_RSHIFT);
    backend.HandleEvent(&up);
    EXPECT_EQ(backend.Acceleration(), glm::vec3(0, 0, -1));
}

TEST(SdlInputBackendTest, TheMouseIsTouchZeroAndTouchCopiesAreIgnored)
{
    SdlInputBackend backend;
    SDL_Event mouse = MouseButton(SDL_MOUSEBUTTONDOWN, 0, 4, 6);
    // Without the filter a single finger would count twice on a touch screen, once as a finger and
    // once as the mouse.
    SDL_Event copied = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 4, 6);
    backend.HandleEvent(&mouse);
    backend.HandleEvent(&copied);
    const auto events = Collect(backend);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].pointerId, Touch::MOUSE_FINGER_ID);
}

TEST(SdlInputBackendTest, FingersGetSmallIdsOfTheirOwn)
{
    SdlInputBackend backend;
    // SDL finger ids can be of any size, so the backend numbers fingers by arrival: 987654321
    // becomes 1 and 42 becomes 2. Counting starts at 1 because touch 0 belongs to the mouse.
    SDL_Event first = Finger(SDL_FINGERDOWN, 987654321);
    SDL_Event second = Finger(SDL_FINGERDOWN, 42);
    SDL_Event firstUp = Finger(SDL_FINGERUP, 987654321);
    // The up has already released the finger's id, so this motion must not bring the touch back or
    // open a new one.
    SDL_Event strayMove = Finger(SDL_FINGERMOTION, 987654321);
    for (SDL_Event* event : { &first, &second, &firstUp, &strayMove })
        backend.HandleEvent(event);
    const auto events = Collect(backend);
    ASSERT_EQ(events.size(), 3u); // the move after the up belongs to no touch
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[2].pointerId, 1);
}

TEST(SdlInputBackendTest, TextAndWheelBecomeEvents)
{
    SdlInputBackend backend;
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed-size char array, so the literal has to stay short enough to fit
    // with its terminator.
    std::strcpy(text.text.text, "é");
    SDL_Event wheel {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports its values with the opposite sign, so the backend negates them: 1.5
    // arrives as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event other {};
    other.type = SDL_QUIT;
    backend.HandleEvent(&text);
    backend.HandleEvent(&wheel);
    // False tells the caller that the event was not input. It also leaves nothing in the queue,
    // hence two events below and not three.
    EXPECT_FALSE(backend.HandleEvent(&other));
    const auto events = Collect(backend);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, "é");
    EXPECT_EQ(events[1].position, glm::vec2(0, -1.5f));
}
