/*
 * Binds the vibrator's two motor functions, by default to the engine's controller rumble.
 */
#include "services/haptics/ControllerVibrator.h"

#include "engine/input/ControllerRumble.h"

namespace Vibration {

ControllerVibrator::ControllerVibrator()
    : ControllerVibrator(
          [](int milliseconds) { engine::input::ControllerRumble::Rumble(milliseconds); }, [] { engine::input::ControllerRumble::Stop(); })
{
}

// Neither function may be empty: they are called without a check.
ControllerVibrator::ControllerVibrator(Rumble rumble, Cancel cancel)
    : _rumble(std::move(rumble))
    , _cancel(std::move(cancel))
{
}

} // namespace Vibration
