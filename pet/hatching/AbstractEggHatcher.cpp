/*
 * Drives an egg from input to hatching. Init lets the subclass register drivers, Update runs them
 * in registration order, and a driver reaching full progress calls its completion rule, which
 * normally leads to Hatch and its event. Otherwise the furthest driver sets the crack stage.
 * Handlers may drop the drivers in mid-update, so the list carries a version and dropped drivers
 * are kept for a while.
 */
#include "pet/hatching/AbstractEggHatcher.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/EnumUtils.h"
#include "pet/hatching/EggHatcherDrivers.h"
#include "pet/hatching/EggHatcherScreen.h"

#include <algorithm>

void AbstractEggHatcher::AbstractDriver::Complete()
{
    if (_isComplete)
        return;
    // Set before the callback, so a callback that comes back here cannot run the rule twice.
    _isComplete = true;
    if (OnCompleteCallback)
        OnCompleteCallback();
}

void AbstractEggHatcher::AbstractDriver::SetProgress(float progress)
{
    _progress = std::clamp(progress, 0.f, 1.f);
    if (_progress >= 1.f && !_isComplete)
        Complete();
}

AbstractEggHatcher::AbstractEggHatcher() = default;

AbstractEggHatcher::~AbstractEggHatcher() = default;

void AbstractEggHatcher::Init(EggHatcherScreen* screen)
{
    if (_isInitialized)
        return;
    _startTime = static_cast<float>(engine::Time::TimeSinceStart());
    _drivers.clear();
    ++_driverListVersion;
    _screen = screen;
    _isInitialized = true;
    _isComplete = false;
    OnInit();
}

void AbstractEggHatcher::Update()
{
    // No driver is running at this point, so those dropped earlier can be freed.
    _droppedDrivers.clear();
    if (!_isInitialized || _isComplete)
        return;

    const std::uint32_t version = _driverListVersion;
    const AbstractDriver* leader = nullptr;
    for (std::size_t i = 0; i < _drivers.size(); ++i) {
        AbstractDriver* driver = _drivers[i].get();
        if (!driver->IsComplete())
            driver->OnUpdate(*this);
        // The driver hatched the egg (or its hatch handler dropped the drivers): nothing more this frame.
        if (_isComplete || version != _driverListVersion)
            return;
        // Strictly greater: on a tie the driver registered first leads, and its mode picks the
        // threshold table.
        if (!leader || driver->Progress() > leader->Progress())
            leader = driver;
    }
    if (leader)
        RaiseHatchState(leader->Progress(), leader->InputMode());
    OnUpdate();
}

void AbstractEggHatcher::RaiseHatchState(float progress, EggHatcherInputMode leaderMode)
{
    const auto& thresholds = IsButtonMode(leaderMode) ? BUTTON_MODE_THRESHOLDS : OTHER_MODE_THRESHOLDS;
    // Stages only climb, and a jump over several thresholds plays each in order. With 33 presses,
    // press 1 (0.03) gives Crack_1, press 11 (0.333) Crack_2 and press 22 (0.667) Crack_3.
    for (HatchState stage : { HatchState::Crack_1, HatchState::Crack_2, HatchState::Crack_3 }) {
        if (stage <= _hatchState || thresholds[static_cast<std::size_t>(stage)] > progress)
            continue;
        _hatchState = stage;
        if (_screen)
            _screen->SetHatchStateAnimation(stage);
    }
}

void AbstractEggHatcher::RegisterDriver(std::unique_ptr<AbstractDriver> driver)
{
    if (!driver)
        return;
    const EggHatcherInputMode mode = driver->InputMode();
    const bool taken
        = std::any_of(_drivers.begin(), _drivers.end(), [mode](const auto& registered) { return registered->InputMode() == mode; });
    if (taken) {
        engine::Log::Error("[AbstractEggHatcher] Already contains driver using EggHatcherInputMode." + EnumName(mode)
            + "\r\nCan only use one driver of each type.");
        return;
    }
    _drivers.push_back(std::move(driver));
}

void AbstractEggHatcher::Hatch(CreatureID species)
{
    if (_isComplete)
        return;
    // Set before the event, so a handler already sees the hatcher as complete and cannot hatch it
    // again.
    _isComplete = true;
    OnHatchEvent.Raise(species);
}

void AbstractEggHatcher::Destroy()
{
    // Moved, not destroyed: the call may come from a hatch handler, while a driver's own callback
    // is still on the stack.
    for (auto& driver : _drivers)
        _droppedDrivers.push_back(std::move(driver));
    _drivers.clear();
    ++_driverListVersion;
    OnHatchEvent.Clear();
}

bool AbstractEggHatcher::IsUsingMicrophone() const
{
    return std::any_of(
        _drivers.begin(), _drivers.end(), [](const auto& driver) { return driver->InputMode() == EggHatcherInputMode::Microphone; });
}

float AbstractEggHatcher::TotalTime() const { return static_cast<float>(engine::Time::TimeSinceStart()) - _startTime; }

TimeSpan AbstractEggHatcher::LocalTimeOfDay() { return TimeSpan(DateTime::Now().Ticks() % DateTime::TICKS_PER_DAY); }

std::function<void()> AbstractEggHatcher::HatchInto(CreatureID species)
{
    // Captures the bare hatcher pointer, so the rule must not outlive the hatcher; a driver owned
    // by it meets that.
    return [this, species] { Hatch(species); };
}
