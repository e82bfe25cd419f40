/*
 * Starts coroutines, runs them from wait to wait and frees them when they end. Start gives a
 * coroutine a slot and runs it at once; at a co_await the awaiter writes the wait into its
 * RoutineState, which Step reads to decide whether to resume. Ended and stopped routines leave
 * through Finish, which frees frame and slot. Any resumed routine may start or stop others, so ids
 * are kept across such calls and looked up again with Find.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

namespace {

RoutineScheduler* Scheduler() { return Runtime::Exists() ? &Runtime::Current().Routines() : nullptr; }

} // namespace

namespace detail {

void FrameAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle)
{
    RoutineState& state = *handle.promise().state;
    state.wait = RoutineState::Wait::Frame;
    // With Frame() at 7 this gives 8, so a step for frame 7 passes the routine by even if it comes
    // later.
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

// A cancelled routine must suspend here even if its target has ended, because Resume can only
// finish it once control is back there.
bool HandleAwaiter::await_ready() const noexcept { return !CurrentIsCancelled() && !target.IsRunning(); }

void HandleAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> handle)
{
    RoutineState& state = *handle.promise().state;
    state.wait = RoutineState::Wait::Handle;
    state.waitingOn = target.Id();
    // The waiter list lets Finish resume this routine as soon as the target completes. A stopped
    // target is noticed through waitingOn in Step instead.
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

// The exception stops here, so the coroutine goes on to its final suspend point and counts as
// completed: its waiters resume as after a normal return.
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
    // Start has run the nested routine to its first wait by the time it returns. If it ended
    // there, await_ready finds it gone and the outer routine continues without suspending.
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

// The end is fixed at construction: 2 seconds built at time 10 give 12, and the first check at 12
// or later lets the routine go on.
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

RoutineScheduler::~RoutineScheduler()
{
    // Frames are destroyed directly, not through Finish, so no waiter is resumed during teardown.
    for (std::uint32_t slot = 0; slot < _slotCount; ++slot)
        if (RoutineState& state = StateAt(slot); state.inUse && state.coroutine)
            state.coroutine.destroy();
}

RoutineState* RoutineScheduler::Find(std::uint64_t id) const
{
    // The low half of an id is the slot and the high half its generation: 0x300000005 is slot 5,
    // generation 3. Once that slot is freed its generation is 4, and the old id finds nothing.
    const auto slot = static_cast<std::uint32_t>(id);
    if (slot >= _slotCount)
        return nullptr;
    RoutineState& state = StateAt(slot);
    return state.inUse && state.generation == static_cast<std::uint32_t>(id >> 32) ? &state : nullptr;
}

RoutineScheduler::OwnerRoutines& RoutineScheduler::OwnedBy(ObjectId owner)
{
    if (owner.index >= _owners.size())
        _owners.resize(std::size_t(owner.index) + 1);
    OwnerRoutines& entry = _owners[owner.index];
    // Another generation means the object slot has a new occupant, whose chain starts empty.
    // Routines of the earlier one keep their links to each other.
    if (entry.generation != owner.generation)
        entry = OwnerRoutines { owner.generation };
    return entry;
}

void RoutineScheduler::Unchain(RoutineState& state)
{
    const auto slot = static_cast<std::uint32_t>(state.id);
    OwnerRoutines* entry = nullptr;
    // With slots 4, 7, 9 chained, removing 7 links 4 to 9, and removing 4 makes 7 the first. The
    // ends are touched only if they still name this slot, as the owner may have begun a new chain.
    if (state.owner.index < _owners.size() && _owners[state.owner.index].generation == state.owner.generation)
        entry = &_owners[state.owner.index];
    // A chain that StopAllOwnedBy took from its owner has no ends there; its links still hold.
    if (state.ownerPrevious != RoutineState::NO_SLOT)
        StateAt(state.ownerPrevious).ownerNext = state.ownerNext;
    else if (entry && entry->first == slot)
        entry->first = state.ownerNext;
    if (state.ownerNext != RoutineState::NO_SLOT)
        StateAt(state.ownerNext).ownerPrevious = state.ownerPrevious;
    else if (entry && entry->last == slot)
        entry->last = state.ownerPrevious;
    state.ownerPrevious = RoutineState::NO_SLOT;
    state.ownerNext = RoutineState::NO_SLOT;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine)
{
    auto coroutine = routine.Release();
    if (!coroutine)
        return {};
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = _slotCount++;
        // Slot 256 is the first to need a second chunk (256 / 256 = 1). Chunks stay put when the
        // vector grows, so references to states remain valid.
        if (slot / CHUNK == _chunks.size())
            _chunks.push_back(std::make_unique<RoutineState[]>(CHUNK));
    }
    RoutineState& state = StateAt(slot);
    // The generation must survive the reset; going back to 1 could make ids of earlier routines in
    // this slot match again.
    const std::uint32_t generation = state.generation;
    state = RoutineState {};
    state.generation = generation;
    state.inUse = true;
    state.id = std::uint64_t(generation) << 32 | slot;
    state.owner = owner;
    state.coroutine = coroutine;
    coroutine.promise().state = &state;
    ++_live;
    const std::uint64_t id = state.id;
    _order.push_back(id);
    OwnerRoutines& owned = OwnedBy(owner);
    state.ownerPrevious = owned.last;
    if (owned.last != RoutineState::NO_SLOT)
        StateAt(owned.last).ownerNext = slot;
    else
        owned.first = slot;
    owned.last = slot;
    // The routine may end in this call and its slot be taken by another, so the returned id was
    // copied beforehand and the state is not read again.
    Resume(state);
    return RoutineHandle(id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const
{
    RoutineState* state = Find(id);
    return state && !state->finished;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    // Resumes nest when a routine starts another or its end wakes a waiter, so the outer routine
    // is put back as current afterwards.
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
    // Set before the frame is destroyed: destructors of the routine's locals run there, and a Stop
    // on this id from one of them must not enter Finish twice. The id and the outcome are copied
    // for the same reason.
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
        RoutineState* found = Find(waiterId);
        if (!found)
            continue;
        RoutineState& waiter = *found;
        // An earlier waiter in the list may have stopped this one or changed what it waits for, so
        // its wait is checked again.
        if (!waiter.finished && !waiter.running && !waiter.cancelled && waiter.wait == RoutineState::Wait::Handle && waiter.waitingOn == id)
            Resume(waiter);
    }
}

void RoutineScheduler::DestroyState(std::uint64_t id)
{
    RoutineState* state = Find(id);
    if (!state)
        return;
    Unchain(*state);
    state->inUse = false;
    state->keepWaiting = nullptr;
    // Generation 0 would let a zero id resolve; skip it when the counter wraps.
    if (++state->generation == 0)
        state->generation = 1;
    _freeSlots.push_back(static_cast<std::uint32_t>(id));
    --_live;
}

void RoutineScheduler::Stop(std::uint64_t id)
{
    RoutineState* found = Find(id);
    if (!found)
        return;
    RoutineState& state = *found;
    // A running frame cannot be destroyed under its own feet, so it is only marked, and Resume
    // finishes it at its next suspension.
    state.cancelled = true;
    if (!state.running)
        Finish(state);
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner)
{
    if (owner.index >= _owners.size())
        return;
    OwnerRoutines& entry = _owners[owner.index];
    if (entry.generation != owner.generation || entry.first == RoutineState::NO_SLOT)
        return;
    // The chain is taken from the owner and its ids noted first: stopping one may end others, and
    // routines started meanwhile are the owner's next ones, not these.
    constexpr std::size_t INLINE = 8;
    // The first eight ids need no allocation; of ten, the last two go to moreIds[0] and [1]. Ids
    // that die before their turn are ignored by Stop.
    std::uint64_t inlineIds[INLINE];
    std::vector<std::uint64_t> moreIds;
    std::size_t count = 0;
    for (std::uint32_t slot = entry.first; slot != RoutineState::NO_SLOT; slot = StateAt(slot).ownerNext) {
        if (count < INLINE)
            inlineIds[count] = StateAt(slot).id;
        else
            moreIds.push_back(StateAt(slot).id);
        ++count;
    }
    entry.first = RoutineState::NO_SLOT;
    entry.last = RoutineState::NO_SLOT;
    for (std::size_t i = 0; i < count; ++i)
        Stop(i < INLINE ? inlineIds[i] : moreIds[i - INLINE]);
}

void RoutineScheduler::Step(std::uint64_t frame)
{
    _frame = frame;
    // Ended routines leave the order as the walk passes them, so no second pass looks them up.
    std::size_t count = _order.size();
    std::size_t kept = 0;
    // Indexing, not iterators, because a resumed routine may start others and make the vector
    // reallocate. Those lie past count and wait for the next step.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t id = _order[i];
        RoutineState* found = Find(id);
        if (!found)
            continue;
        _order[kept++] = id;
        RoutineState& state = *found;
        if (state.finished || state.running || state.cancelled)
            continue;
        if (!Object::Resolve(state.owner)) {
            Stop(id);
            continue;
        }
        bool resume = false;
        switch (state.wait) {
        case RoutineState::Wait::Frame: resume = frame >= state.resumeFrame; break;
        case RoutineState::Wait::Handle:
            resume = !IsRunning(state.waitingOn);
            // The target is gone, so its list has no more use; other routines waiting on it find
            // that out by this same check.
            if (resume)
                _waiters.erase(state.waitingOn);
            break;
        // This call runs outside the coroutine, so its exception cannot reach unhandled_exception;
        // it is logged here and the routine stopped.
        case RoutineState::Wait::Condition: try { resume = !state.keepWaiting();
            } catch (const std::exception& exception) {
                Log::Error(std::string("[Routine] A wait threw: ") + exception.what());
                Stop(id);
                continue;
            }
            break;
        case RoutineState::Wait::None: break;
        }
        if (resume)
            Resume(state);
    }
    // Routines started during the walk were appended after it; they keep their place behind it.
    _order.erase(_order.begin() + static_cast<std::ptrdiff_t>(kept), _order.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace engine
