#pragma once

namespace engine::input {

// A game controller's rumble motors through SDL: the first controller plugged in, opened on first
// use. Without one (or without SDL's controller support) nothing happens.
class ControllerRumble {
public:
    // Rumbles both motors at `strength` (0..1) for that many milliseconds; false without a controller.
    static bool Rumble(int milliseconds, float strength = 0.75f);
    static void Stop();
};

} // namespace engine::input
