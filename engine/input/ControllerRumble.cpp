/*
 * Drives the rumble motors of one SDL controller, whose handle is kept between calls. Both methods
 * ask for it first, which starts SDL's controller support when needed and looks for a controller
 * if none is attached.
 */
#include "engine/input/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine::input {

namespace {

SDL_GameController* Controller()
{
    static bool initialised = false;
    static SDL_GameController* controller = nullptr;
    if (!initialised) {
        // The flag stays false after a failure, so the next call tries again.
        initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!initialised)
            return nullptr;
    }
    if (controller && SDL_GameControllerGetAttached(controller))
        return controller;
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i)))
            break;
    return controller;
}

} // namespace

bool ControllerRumble::Rumble(int milliseconds, float strength)
{
    SDL_GameController* controller = Controller();
    if (!controller)
        return false;
    // Clamping first keeps the product within 16 bits; 0.75 becomes 49151.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // A negative duration would turn into a huge unsigned one, so it counts as 0.
    return SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}

void ControllerRumble::Stop()
{
    if (SDL_GameController* controller = Controller())
        SDL_GameControllerRumble(controller, 0, 0, 0);
}

} // namespace engine::input
