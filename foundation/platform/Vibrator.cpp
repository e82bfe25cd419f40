/*
 * Routes the static haptics calls to one backend held per run. Current() hands out the state and
 * fills an empty backend slot with a NullVibrator, so its callers use the pointer without a check.
 * Forward reads the player's setting before it calls the backend, while Stop goes straight there.
 */
#include "foundation/platform/Vibrator.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "foundation/platform/NullVibrator.h"

namespace {

struct State {
    bool enabled = true;
    std::unique_ptr<Vibration::AbstractVibrator> _vibrator;
};

State& Current()
{
    static engine::RunLocal<State> state;
    State& current = *state;
    if (!current._vibrator)
        current._vibrator = std::make_unique<Vibration::NullVibrator>();
    return current;
}

// The player's setting holds: while vibration is off the backend is not reached.
template<void (Vibration::AbstractVibrator::*Operation)()> void Forward()
{
    // Operation points to a virtual method of the base, so the call lands in the override of
    // whichever backend is installed.
    State& state = Current();
    if (state.enabled)
        (state._vibrator.get()->*Operation)();
}

} // namespace

void Vibration::NullVibrator::Log(std::string_view operation)
{
    if (EnableLogging)
        engine::Log::Info("[NullVibrator] " + std::string(operation));
}

bool Vibrator::IsEnabled() { return Current().enabled; }

void Vibrator::SetIsEnabled(bool enabled)
{
    Current().enabled = enabled;
    engine::Log::Info(std::string("Vibrator Enabled: ") + (enabled ? "True" : "False"));
}

void Vibrator::SetBackend(std::unique_ptr<Vibration::AbstractVibrator> backend)
{
    // Null puts the silent backend back. State owns its backend, so the assignment below destroys
    // the previous one.
    if (!backend)
        backend = std::make_unique<Vibration::NullVibrator>();
    Current()._vibrator = std::move(backend);
}

void Vibrator::Feedback_Success() { Forward<&Vibration::AbstractVibrator::Feedback_Success>(); }
void Vibrator::Feedback_Warning() { Forward<&Vibration::AbstractVibrator::Feedback_Warning>(); }
void Vibrator::Feedback_Error() { Forward<&Vibration::AbstractVibrator::Feedback_Error>(); }
void Vibrator::Impact_Light() { Forward<&Vibration::AbstractVibrator::Impact_Light>(); }
void Vibrator::Impact_Medium() { Forward<&Vibration::AbstractVibrator::Impact_Medium>(); }
void Vibrator::Impact_Heavy() { Forward<&Vibration::AbstractVibrator::Impact_Heavy>(); }
void Vibrator::SelectionChange() { Forward<&Vibration::AbstractVibrator::SelectionChange>(); }
// Stopping a running vibration is no new feedback: it always reaches the backend.
void Vibrator::Stop() { Current()._vibrator->Stop(); }
