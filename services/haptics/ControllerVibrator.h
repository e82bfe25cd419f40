#pragma once

#include "foundation/platform/AbstractVibrator.h"

#include <functional>

namespace Vibration {

// Desktop haptics: a game controller's rumble, with the durations a phone's vibrator plays (100 ms
// for the feedbacks and the heavy impact, 50 ms medium, 10 ms light and selection). Without a
// controller the feedbacks go nowhere.
class ControllerVibrator final : public AbstractVibrator {
public:
    using Rumble = std::function<void(int milliseconds)>;
    using Cancel = std::function<void()>;

    // The engine's controller rumble.
    ControllerVibrator();
    // Another motor (tests).
    ControllerVibrator(Rumble rumble, Cancel cancel);

    void Feedback_Success() override { _rumble(100); }
    void Feedback_Warning() override { _rumble(100); }
    void Feedback_Error() override { _rumble(100); }
    void Impact_Light() override { _rumble(10); }
    void Impact_Medium() override { _rumble(50); }
    void Impact_Heavy() override { _rumble(100); }
    void SelectionChange() override { _rumble(10); }
    void Stop() override { _cancel(); }

private:
    Rumble _rumble;
    Cancel _cancel;
};

} // namespace Vibration
