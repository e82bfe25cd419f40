/*
 * Drains SDL's event queue in one call and sorts what it finds: quit and window events become
 * fields of the result, the rest go to the input backend.
 */
#include "engine/input/SdlEventPump.h"

#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

namespace engine::input {

ApplicationEvents PumpSdlEvents(SdlInputBackend& input)
{
    ApplicationEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            events.quitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            // A later change overwrites an earlier one, so focus lost and regained within one call
            // reports only true; a field with no event stays empty.
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: events.focus = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: events.focus = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: events.paused = true; break;
            case SDL_WINDOWEVENT_RESTORED: events.paused = false; break;
            default: break;
            }
        } else {
            input.HandleEvent(&event);
        }
    }
    return events;
}

void KeepScreenAwake() { SDL_DisableScreenSaver(); }

} // namespace engine::input
