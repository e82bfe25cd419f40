#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Routine.h"
#include "engine/core/RunEvent.h"
#include "foundation/EnumUtils.h"

// Scales the engine's frame delta by a global speed (kept within 0..1) and by one speed per time layer.
// A layer's delta is frame delta x layer speed x global speed (the last left out on request).
class TimeManager {
public:
    enum class Layer : int {
        Default = 0,
        UI = 1,
    };
    static constexpr int LAYER_COUNT = 2;

    // Reads the scaled frame delta; used as a number it is the Default layer's delta.
    class DeltaObject {
    public:
        float GetDelta(Layer layer, bool ignoreGlobal) const;
        float operator[](Layer layer) const { return GetDelta(layer, false); }
        operator float() const { return GetDelta(Layer::Default, false); }
    };
    static inline const DeltaObject Delta {};

    static float GlobalSpeed();
    // Clamps to 0..1, stores and raises OnChangedEvent.
    static void SetGlobalSpeed(float value);
    static float GetLayerSpeed(Layer layer);
    // Stores the value unchanged and raises OnChangedEvent.
    static void SetLayerSpeed(Layer layer, float value);
    // The global speed (clamped), then every layer's speed (unchanged); raises OnChangedEvent twice.
    static void SetAll(float value);
    // True when the global speed is at most 0.00001 or the pause manager is paused.
    static bool IsPaused();
    // The engine's frame delta, unscaled by the layers.
    static float GlobalDelta();

    // Starts on `owner` a routine that ends after `time` seconds of the layer's time, counting the
    // starting frame's delta; callers wait on the handle.
    static engine::RoutineHandle WaitForSeconds(
        engine::Component& owner, float time, Layer layer = Layer::Default, bool ignoreGlobalTime = false);
    // Starts on `owner` a routine that waits while the global speed is exactly 0.
    static engine::RoutineHandle WaitForUnpause(engine::Component& owner);

    // A wait that skips at least one frame, then waits while the layer's delta or the global speed is 0.
    class YieldForFrame {
    public:
        explicit YieldForFrame(Layer layer = Layer::Default)
            : _layer(layer)
        {
        }
        bool KeepWaiting();

    private:
        Layer _layer;
        bool _asked = false;
    };

    // A wait that holds while IsPaused().
    class YieldForPause {
    public:
        bool KeepWaiting() const { return IsPaused(); }
    };

    // Raised after any speed changes.
    static inline engine::RunEvent<> OnChangedEvent;
};

constexpr auto EnumEntries(TimeManager::Layer)
{
    using enum TimeManager::Layer;
    return std::to_array<EnumEntry<TimeManager::Layer>>({ { Default, "Default" }, { UI, "UI" } });
}
