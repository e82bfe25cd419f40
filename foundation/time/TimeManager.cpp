/*
 * Keeps the global and layer speeds in one run-local record and computes scaled deltas from them
 * on demand. The setters store first and then raise OnChangedEvent, so handlers read the new
 * speed. The waiting routines run on the owner component and check their condition once a frame.
 */
#include "foundation/time/TimeManager.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "foundation/time/PauseManager.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr float PAUSED_SPEED = 0.00001f;

struct Speeds {
    float global = 1.f;
    // Each layer needs its own initial value here; one left out would start at 0.
    std::array<float, TimeManager::LAYER_COUNT> layers { 1.f, 1.f };
};

Speeds& State()
{
    static engine::RunLocal<Speeds> speeds;
    return *speeds;
}

// For a number outside the layers this warns and gives -1: reading then yields speed 1 and writing
// does nothing.
int LayerIndex(TimeManager::Layer layer)
{
    int index = static_cast<int>(layer);
    if (index < 0 || index >= TimeManager::LAYER_COUNT) {
        engine::Log::Warning("TimeManager.Layer." + std::to_string(index) + " has not been configured");
        return -1;
    }
    return index;
}

engine::Routine WaitForSecondsRoutine(float time, TimeManager::Layer layer, bool ignoreGlobalTime)
{
    float t = 0.f;
    while (t < time) {
        // With deltas of 0.5, a wait of 1 second reaches its sum in the second frame and ends in
        // the third. At speed 0 the sum stands still.
        t += TimeManager::Delta.GetDelta(layer, ignoreGlobalTime);
        co_await engine::WaitFrame {};
    }
}

engine::Routine WaitForUnpauseRoutine()
{
    // A global speed of 0.000005 ends this wait, although IsPaused still reports true for it.
    while (TimeManager::GlobalSpeed() == 0.f)
        co_await engine::WaitFrame {};
}

} // namespace

float TimeManager::DeltaObject::GetDelta(Layer layer, bool ignoreGlobal) const
{
    float delta = engine::Time::DeltaTime() * GetLayerSpeed(layer);
    if (!ignoreGlobal)
        delta *= State().global;
    return delta;
}

float TimeManager::GlobalSpeed() { return State().global; }

void TimeManager::SetGlobalSpeed(float value)
{
    State().global = std::clamp(value, 0.f, 1.f);
    OnChangedEvent.Raise();
}

float TimeManager::GetLayerSpeed(Layer layer)
{
    int index = LayerIndex(layer);
    return index < 0 ? 1.f : State().layers[static_cast<std::size_t>(index)];
}

void TimeManager::SetLayerSpeed(Layer layer, float value)
{
    int index = LayerIndex(layer);
    if (index < 0)
        return;
    State().layers[static_cast<std::size_t>(index)] = value;
    OnChangedEvent.Raise();
}

void TimeManager::SetAll(float value)
{
    SetGlobalSpeed(value);
    for (float& speed : State().layers)
        speed = value;
    // The first event came while the layers still held their old speeds, so handlers need this
    // second one.
    OnChangedEvent.Raise();
}

bool TimeManager::IsPaused() { return State().global <= PAUSED_SPEED || PauseManager::GetState() == PauseManager::State::Paused; }

float TimeManager::GlobalDelta() { return engine::Time::DeltaTime(); }

engine::RoutineHandle TimeManager::WaitForSeconds(engine::Component& owner, float time, Layer layer, bool ignoreGlobalTime)
{
    return owner.StartRoutine(WaitForSecondsRoutine(time, layer, ignoreGlobalTime));
}

engine::RoutineHandle TimeManager::WaitForUnpause(engine::Component& owner) { return owner.StartRoutine(WaitForUnpauseRoutine()); }

bool TimeManager::YieldForFrame::KeepWaiting()
{
    if (!_asked) {
        _asked = true;
        return true;
    }
    // Layer speeds are not clamped, so a negative one also keeps the wait going.
    return Delta.GetDelta(_layer, false) <= 0.f || GlobalSpeed() <= 0.f;
}
