#pragma once

namespace Vibration {

// A haptics backend: the eight feedbacks the game plays.
class AbstractVibrator {
public:
    virtual ~AbstractVibrator() = default;
    virtual void Feedback_Success() = 0;
    virtual void Feedback_Warning() = 0;
    virtual void Feedback_Error() = 0;
    virtual void Impact_Light() = 0;
    virtual void Impact_Medium() = 0;
    virtual void Impact_Heavy() = 0;
    virtual void SelectionChange() = 0;
    virtual void Stop() = 0;
};

} // namespace Vibration
