#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct RoutineState {
    enum class Wait { None, Frame, Handle, Condition };

    std::uint64_t id = 0;
    ObjectId owner;
    std::coroutine_handle<Routine::promise_type> coroutine;
    Wait wait = Wait::None;
    std::uint64_t resumeFrame = 0;
    std::uint64_t waitingOn = 0;
    std::function<bool()> keepWaiting;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
    bool inUse = false;
    std::uint32_t generation = 1; // of its slot: part of the id, moved on when the slot is freed
    // The owner's routines in start order, as a chain of slots.
    std::uint32_t ownerPrevious = NO_SLOT;
    std::uint32_t ownerNext = NO_SLOT;

    static constexpr std::uint32_t NO_SLOT = 0xffffffffu;
};

// Runs the routines of every component: each waiting routine is checked once per frame, after the
// Update hooks, and resumed when its wait is over.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(ObjectId owner, Routine routine);
    bool IsRunning(std::uint64_t id) const;
    void Stop(std::uint64_t id);
    void StopAllOwnedBy(ObjectId owner);
    // Advances every routine whose wait is over; the routine phase of a frame.
    void Step(std::uint64_t frame);
    void AddWaiter(std::uint64_t target, std::uint64_t waiter) { _waiters[target].push_back(waiter); }
    int RunningCount() const { return _live; }

    // The routine being resumed right now, if any (awaiters record their waits on it).
    RoutineState* Current() const { return _current; }
    std::uint64_t Frame() const { return _frame; }
    void SetFrame(std::uint64_t frame) { _frame = frame; }

private:
    // Each owner's running routines, by the owner's object slot: the ends of the chain through
    // their states, so stopping them never scans the others and keeping the list allocates nothing.
    struct OwnerRoutines {
        std::uint32_t generation = 0;
        std::uint32_t first = RoutineState::NO_SLOT;
        std::uint32_t last = RoutineState::NO_SLOT;
    };

    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void DestroyState(std::uint64_t id);
    // The live routine with this id, or null.
    RoutineState* Find(std::uint64_t id) const;
    OwnerRoutines& OwnedBy(ObjectId owner);
    // Takes the state out of its owner's chain.
    void Unchain(RoutineState& state);
    RoutineState& StateAt(std::uint32_t slot) const { return _chunks[slot / CHUNK][slot % CHUNK]; }

    // Routine states in slots that are kept and reused, in blocks of CHUNK, so starting and ending
    // routines allocates no state and states started together sit together; an id is its slot
    // and the slot's generation.
    static constexpr std::uint32_t CHUNK = 256;
    std::vector<std::unique_ptr<RoutineState[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _freeSlots;
    int _live = 0;
    std::vector<OwnerRoutines> _owners;
    std::vector<std::uint64_t> _order; // start order; stepped in this order
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> _waiters;
    RoutineState* _current = nullptr;
    std::uint64_t _frame = 0;
};

} // namespace engine
