#pragma once

#include "data/save/DateTime.h"
#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/EggID.h"
#include "pet/hatching/EggHatchState.h"
#include "pet/hatching/EggHatcherInputMode.h"

#include "engine/core/Event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EggHatcherScreen;

// The rule object of one egg kind: while the egg sits on the home egg screen it watches the player's
// input through its drivers, cracks the egg in three stages as the leading driver progresses and
// decides the species that hatches. Plain data and logic, not a scene component, and never saved: a
// new visit to the egg screen starts from Idle with no progress.
class AbstractEggHatcher {
public:
    using HatchState = EggHatchState;
    using OnHatchHandler = engine::Handler<CreatureID>;

    // Progress needed for each stage, by HatchState: for drivers of button modes and for the others.
    static constexpr std::array<float, 4> BUTTON_MODE_THRESHOLDS { 0.f, 0.000001f, 0.33f, 0.66f };
    static constexpr std::array<float, 4> OTHER_MODE_THRESHOLDS { 0.f, 0.25f, 0.5f, 0.75f };
    // Every egg hatches after this many presses of the device buttons.
    static constexpr std::int32_t PRESSES_TO_HATCH = 33;

    // One way of hatching the egg: it turns its input into a progress of 0..1 and calls its
    // completion rule once when the progress reaches 1.
    class AbstractDriver {
    public:
        explicit AbstractDriver(std::function<void()> onComplete)
            : OnCompleteCallback(std::move(onComplete))
        {
        }
        virtual ~AbstractDriver() = default;

        virtual EggHatcherInputMode InputMode() const = 0;
        // Once per frame of the hatcher's update while not complete.
        virtual void OnUpdate(AbstractEggHatcher& hatcher) = 0;

        float Progress() const { return _progress; }
        bool IsComplete() const { return _isComplete; }
        // Marks the driver complete and calls the completion rule; later calls do nothing.
        void Complete();

        // The hatcher's completion rule (usually a Hatch with the driver's species).
        std::function<void()> OnCompleteCallback;

    protected:
        // Stores the progress, clamped to 0..1, and completes the driver when it reaches 1.
        void SetProgress(float progress);

    private:
        bool _isComplete = false;
        float _progress = 0;
    };
    class ButtonDriver;
    class ShakeDriver;
    class MicDriver;

    AbstractEggHatcher();
    virtual ~AbstractEggHatcher();
    AbstractEggHatcher(const AbstractEggHatcher&) = delete;
    AbstractEggHatcher& operator=(const AbstractEggHatcher&) = delete;

    // The egg it serves.
    virtual ::EggID EggID() const = 0;
    // The species it can give, in display order.
    virtual std::vector<CreatureID> CreatureIDs() const = 0;

    // Only the first call acts: notes the engine time, keeps the screen (its owner, which must outlive
    // it; may be null) and registers the drivers.
    void Init(EggHatcherScreen* screen);
    // Once per frame of the egg screen: runs the drivers, stops at the first that hatches the egg, and
    // raises the crack stage by the leading driver's progress. Nothing before Init or after the hatch.
    // A hatch handler may call Destroy but must not delete the hatcher.
    void Update();
    // Adds the driver, unless one with the same input mode is registered (logged; the first stays).
    void RegisterDriver(std::unique_ptr<AbstractDriver> driver);
    // Completes the hatcher and raises OnHatchEvent with the species; only the first call acts, so an
    // egg hatches once.
    void Hatch(CreatureID species);
    // Drops the drivers and every hatch handler.
    void Destroy();

    // A microphone driver is registered: the egg screen switches its device's microphone on.
    bool IsUsingMicrophone() const;
    bool IsInitialized() const { return _isInitialized; }
    bool IsComplete() const { return _isComplete; }
    HatchState CurrentHatchState() const { return _hatchState; }
    const std::vector<std::unique_ptr<AbstractDriver>>& Drivers() const { return _drivers; }
    float StartTime() const { return _startTime; }
    // Engine time since Init.
    float TotalTime() const;
    EggHatcherScreen* Screen() const { return _screen; }

    // The local wall-clock time since midnight, to the tick.
    static TimeSpan LocalTimeOfDay();

    engine::Event<CreatureID> OnHatchEvent;

protected:
    // Registers the drivers; empty in the base.
    virtual void OnInit() { }
    // An extra rule after each update; empty in the base and in every hatcher.
    virtual void OnUpdate() { }

    // A completion rule that hatches the species.
    std::function<void()> HatchInto(CreatureID species);

private:
    void RaiseHatchState(float progress, EggHatcherInputMode leaderMode);

    bool _isInitialized = false;
    bool _isComplete = false;
    float _startTime = 0;
    std::vector<std::unique_ptr<AbstractDriver>> _drivers;
    // Drivers dropped by Destroy during an update live until the update has returned.
    std::vector<std::unique_ptr<AbstractDriver>> _droppedDrivers;
    std::uint32_t _driverListVersion = 0;
    HatchState _hatchState = HatchState::Idle;
    EggHatcherScreen* _screen = nullptr;
};
