#pragma once

#include "engine/core/Event.h"
#include "engine/core/RunLocal.h"

namespace engine {

// An Event for a static member: reads and writes like one, but its handlers belong to the current
// run, so a run that ends takes every handler joined during it along.
template<typename... Args> class RunEvent {
public:
    using EventType = Event<Args...>;
    using HandlerType = typename EventType::HandlerType;

    void Join(HandlerType handler) { _event->Join(std::move(handler)); }
    void Leave(const HandlerType& handler) { _event->Leave(handler); }
    RunEvent& operator+=(HandlerType handler)
    {
        Join(std::move(handler));
        return *this;
    }
    RunEvent& operator-=(const HandlerType& handler)
    {
        Leave(handler);
        return *this;
    }
    void Raise(Args... args) { _event->Raise(std::forward<Args>(args)...); }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }
    bool HasListeners() { return _event->HasListeners(); }
    int ListenerCount() { return _event->ListenerCount(); }
    void Clear() { _event->Clear(); }

    // The current run's event, for code that takes an Event.
    EventType& Get() { return *_event; }
    operator EventType&() { return *_event; }

private:
    RunLocal<EventType> _event;
};

} // namespace engine
