#pragma once

#include "engine/core/Object.h"
#include "engine/core/RoutineFramePool.h"

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

// Waits exactly one frame: the routine resumes in the next frame's routine phase.
struct WaitFrame { };

// Any object with `bool KeepWaiting()` can be awaited: it is asked once at the await and then once per
// frame, and the routine resumes in the first frame it answers false.
template<typename T>
concept WaitObject = requires(T wait) {
    { wait.KeepWaiting() } -> std::convertible_to<bool>;
};

// Identifies a started routine. Awaiting it resumes the waiter once that routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id)
        : _id(id)
    {
    }

    bool IsRunning() const;
    void Stop() const;
    std::uint64_t Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    std::uint64_t _id = 0;
};

// The return type of a routine: a C++20 coroutine that does nothing until a component starts it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle)
        : _handle(handle)
    {
    }
    Routine(Routine&& other) noexcept
        : _handle(std::exchange(other._handle, {}))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the coroutine to the scheduler, which owns it from then on.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

namespace detail {

struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const noexcept { }
};

struct HandleAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const noexcept { }
};

struct ConditionAwaiter {
    std::function<bool()> keepWaiting;
    bool await_ready();
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const noexcept { }
};

} // namespace detail

struct Routine::promise_type {
    RoutineState* state = nullptr;

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { }
    void unhandled_exception();

    detail::FrameAwaiter await_transform(WaitFrame) { return {}; }
    detail::HandleAwaiter await_transform(RoutineHandle handle) { return { handle }; }
    // A nested routine starts on the same owner, runs to its first wait, and is then waited on.
    detail::HandleAwaiter await_transform(Routine nested);
    template<WaitObject W> detail::ConditionAwaiter await_transform(W&& wait)
    {
        if constexpr (std::is_lvalue_reference_v<W>)
            return { [&wait] { return static_cast<bool>(wait.KeepWaiting()); } };
        else
            return { [wait = std::move(wait)]() mutable { return static_cast<bool>(wait.KeepWaiting()); } };
    }
};

// Waits until the predicate holds (checked at the await and then once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool KeepWaiting() { return !predicate(); }
};

// Waits while the predicate holds.
struct WaitWhile {
    std::function<bool()> predicate;
    bool KeepWaiting() { return predicate(); }
};

// Waits the given seconds of scaled engine time (Time::TimeSinceStart), counted from the frame of the
// await. The game's layer time has its own wait, AbstractBehaviour::WaitForSeconds.
class WaitForScaledSeconds {
public:
    explicit WaitForScaledSeconds(float seconds);
    bool KeepWaiting() const;

private:
    double _end;
};

// Waits the given seconds of real, unscaled time (Time::RealTimeSinceStart).
class WaitForRealSeconds {
public:
    explicit WaitForRealSeconds(float seconds);
    bool KeepWaiting() const;

private:
    double _end;
};

} // namespace engine
