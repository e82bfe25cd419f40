#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

// One callback of an Event. Handlers compare equal when they name the same function on the same
// target (a member function bound to an object, or a free function); a lambda equals only its copies.
// A handler bound to an engine object is dropped once that object is destroyed.
template<typename... Args> class Handler {
public:
    Handler() = default;

    Handler(void (*function)(Args...))
        : _function(function)
    {
        StoreKey(nullptr, function);
    }

    template<typename T, typename Method>
        requires std::is_member_function_pointer_v<Method>
    Handler(T* target, Method method)
        : _function([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); })
    {
        StoreKey(target, method);
        if constexpr (std::is_base_of_v<Object, T>)
            _owner = static_cast<const Object*>(target)->Id();
    }

    template<typename F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, Handler>)
    Handler(F function)
        : _function(std::move(function))
    {
        _key[0] = NextUniqueKey();
    }

    // A lambda that is dropped when `owner` is destroyed.
    template<typename F> static Handler Bound(const Object& owner, F function)
    {
        Handler handler(std::move(function));
        handler._owner = owner.Id();
        return handler;
    }

    explicit operator bool() const { return static_cast<bool>(_function); }
    bool IsOwnerAlive() const { return _owner.IsNull() || Object::Resolve(_owner) != nullptr; }
    void operator()(Args... args) const { _function(std::forward<Args>(args)...); }

    friend bool operator==(const Handler& a, const Handler& b) { return a._key == b._key; }

private:
    using Key = std::array<std::uintptr_t, 4>;

    template<typename Callable> void StoreKey(const void* target, Callable callable)
    {
        static_assert(sizeof(Callable) <= sizeof(std::uintptr_t) * 3, "callable key too large");
        _key[0] = reinterpret_cast<std::uintptr_t>(target);
        std::memcpy(&_key[1], &callable, sizeof(Callable));
        _key[3] = 1; // keys of bound functions never collide with unique lambda keys
    }

    static std::uintptr_t NextUniqueKey()
    {
        static std::uintptr_t next = 0;
        return ++next;
    }

    std::function<void(Args...)> _function;
    Key _key {};
    ObjectId _owner;
};

// A multicast callback. Handlers run in join order; Raise works on a snapshot, so handlers that join or
// leave during a raise take effect from the next raise. A throwing handler ends that raise: the handlers
// after it are not called, and the exception is logged and goes no further than Raise.
template<typename... Args> class Event {
public:
    using HandlerType = Handler<Args...>;

    void Join(HandlerType handler)
    {
        if (handler)
            _handlers.push_back(std::move(handler));
    }

    // Removes the most recently joined handler equal to `handler`, if any.
    void Leave(const HandlerType& handler)
    {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if (*it == handler) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    Event& operator+=(HandlerType handler)
    {
        Join(std::move(handler));
        return *this;
    }
    Event& operator-=(const HandlerType& handler)
    {
        Leave(handler);
        return *this;
    }

    void Raise(Args... args)
    {
        if (_handlers.empty())
            return;
        DropDeadOwners();
        auto snapshot = _handlers;
        for (const auto& handler : snapshot) {
            if (!handler.IsOwnerAlive())
                continue;
            try {
                handler(args...);
            } catch (const std::exception& exception) {
                Log::Error(std::string("[Event] A handler threw: ") + exception.what());
                return;
            } catch (...) {
                Log::Error("[Event] A handler threw");
                return;
            }
        }
    }
    void operator()(Args... args) { Raise(args...); }

    bool HasListeners()
    {
        DropDeadOwners();
        return !_handlers.empty();
    }
    int ListenerCount()
    {
        DropDeadOwners();
        return static_cast<int>(_handlers.size());
    }
    void Clear() { _handlers.clear(); }

private:
    void DropDeadOwners()
    {
        std::erase_if(_handlers, [](const HandlerType& handler) { return !handler.IsOwnerAlive(); });
    }

    std::vector<HandlerType> _handlers;
};

} // namespace engine
