#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

namespace {

RoutineScheduler* Scheduler() { return Runtime::Exists() ? &Runtime::Current().Routines() : nullptr; }

} // namespace

// ---- Awaiters ---------------------------------------------------------------------------------

namespace detail {

void FrameAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle)
{
    RoutineState& state = *handle.promise().state;
    state.wait = RoutineState::Wait::Frame;
    state.resumeFrame = Scheduler()->Frame() + 1;
}

namespace {

// A routine stopped while it runs goes no further than its next wait.
bool CurrentIsCancelled()
{
    RoutineScheduler* scheduler = Scheduler();
    return scheduler && scheduler->Current() && scheduler->Current()->cancelled;
}

} // namespace

bool HandleAwaiter::await_ready() const noexcept { return !CurrentIsCancelled() && !target.IsRunning(); }

void HandleAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle)
{
    RoutineState& state = *handle.promise().state;
    state.wait = RoutineState::Wait::Handle;
    state.waitingOn = target.Id();
    Scheduler()->AddWaiter(target.Id(), state.id);
}

bool ConditionAwaiter::await_ready() { return !CurrentIsCancelled() && !keepWaiting(); }

void ConditionAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle)
{
    RoutineState& state = *handle.promise().state;
    state.wait = RoutineState::Wait::Condition;
    state.keepWaiting = std::move(keepWaiting);
}

} // namespace detail

void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& exception) {
        Log::Error(std::string("[Routine] A routine threw: ") + exception.what());
    } catch (...) {
        Log::Error("[Routine] A routine threw");
    }
}

detail::HandleAwaiter Routine::promise_type::await_transform(Routine nested)
{
    RoutineScheduler* scheduler = Scheduler();
    if (!scheduler || !state)
        return { RoutineHandle {} };
    return { scheduler->Start(state->owner, std::move(nested)) };
}

bool RoutineHandle::IsRunning() const
{
    RoutineScheduler* scheduler = Scheduler();
    return scheduler && scheduler->IsRunning(_id);
}

void RoutineHandle::Stop() const
{
    if (RoutineScheduler* scheduler = Scheduler())
        scheduler->Stop(_id);
}

WaitForScaledSeconds::WaitForScaledSeconds(float seconds)
    : _end(Time::TimeSinceStart() + seconds)
{
}

bool WaitForScaledSeconds::KeepWaiting() const { return Time::TimeSinceStart() < _end; }

WaitForRealSeconds::WaitForRealSeconds(float seconds)
    : _end(Time::RealTimeSinceStart() + seconds)
{
}

bool WaitForRealSeconds::KeepWaiting() const { return Time::RealTimeSinceStart() < _end; }

// ---- Scheduler --------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler()
{
    for (auto& [id, state] : _running)
        if (state->coroutine)
            state->coroutine.destroy();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine)
{
    auto coroutine = routine.Release();
    if (!coroutine)
        return {};
    std::uint64_t id = _nextId++;
    auto state = std::make_unique<RoutineState>();
    state->id = id;
    state->owner = owner;
    state->coroutine = coroutine;
    coroutine.promise().state = state.get();
    RoutineState& started = *state;
    _running.emplace(id, std::move(state));
    _order.push_back(id);
    _byOwner[owner].push_back(id);
    Resume(started);
    return RoutineHandle(id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const
{
    auto found = _running.find(id);
    return found != _running.end() && !found->second->finished;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    RoutineState* previous = _current;
    _current = &state;
    state.running = true;
    state.wait = RoutineState::Wait::None;
    state.coroutine.resume();
    state.running = false;
    _current = previous;
    if (state.cancelled || state.coroutine.done())
        Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state)
{
    if (state.finished)
        return;
    state.finished = true;
    bool completed = !state.cancelled;
    std::uint64_t id = state.id;
    state.coroutine.destroy();
    state.coroutine = {};

    // Waiters on a routine that ran to its end go on at once, as if the end were their next step;
    // waiters on a stopped routine see it gone on their next check.
    std::vector<std::uint64_t> waiters;
    if (auto found = _waiters.find(id); found != _waiters.end()) {
        waiters = std::move(found->second);
        _waiters.erase(found);
    }
    DestroyState(id);
    if (!completed)
        return;
    for (std::uint64_t waiterId : waiters) {
        auto found = _running.find(waiterId);
        if (found == _running.end())
            continue;
        RoutineState& waiter = *found->second;
        if (!waiter.finished && !waiter.running && !waiter.cancelled && waiter.wait == RoutineState::Wait::Handle
            && waiter.waitingOn == id)
            Resume(waiter);
    }
}

void RoutineScheduler::DestroyState(std::uint64_t id)
{
    auto found = _running.find(id);
    if (found == _running.end())
        return;
    if (auto owned = _byOwner.find(found->second->owner); owned != _byOwner.end()) {
        std::erase(owned->second, id);
        if (owned->second.empty())
            _byOwner.erase(owned);
    }
    _running.erase(found);
}

void RoutineScheduler::Stop(std::uint64_t id)
{
    auto found = _running.find(id);
    if (found == _running.end())
        return;
    RoutineState& state = *found->second;
    state.cancelled = true;
    if (!state.running)
        Finish(state);
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner)
{
    auto found = _byOwner.find(owner);
    if (found == _byOwner.end())
        return;
    // A copy: stopping one may finish others (its waiters) and change the list.
    std::vector<std::uint64_t> owned = found->second;
    for (std::uint64_t id : owned)
        Stop(id);
}

void RoutineScheduler::Step(std::uint64_t frame)
{
    _frame = frame;
    // Ended routines leave the order as the walk passes them, so no second pass looks them up.
    std::size_t count = _order.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t id = _order[i];
        auto found = _running.find(id);
        if (found == _running.end())
            continue;
        _order[kept++] = id;
        RoutineState& state = *found->second;
        if (state.finished || state.running || state.cancelled)
            continue;
        if (!Object::Resolve(state.owner)) {
            Stop(id);
            continue;
        }
        bool resume = false;
        switch (state.wait) {
        case RoutineState::Wait::Frame:
            resume = frame >= state.resumeFrame;
            break;
        case RoutineState::Wait::Handle:
            resume = !IsRunning(state.waitingOn);
            if (resume)
                _waiters.erase(state.waitingOn);
            break;
        case RoutineState::Wait::Condition:
            try {
                resume = !state.keepWaiting();
            } catch (const std::exception& exception) {
                Log::Error(std::string("[Routine] A wait threw: ") + exception.what());
                Stop(id);
                continue;
            }
            break;
        case RoutineState::Wait::None:
            break;
        }
        if (resume)
            Resume(state);
    }
    // Routines started during the walk were appended after it; they keep their place behind it.
    _order.erase(_order.begin() + static_cast<std::ptrdiff_t>(kept), _order.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace engine
