#pragma once

#include "engine/core/RunContext.h"

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// A value that belongs to the current run instead of the process: each run context starts with a
// fresh one on first use (a copy of the initial value, else value-initialised) and drops it when it
// ends, so nothing of one run reaches the next. For what would otherwise be a static: caches,
// instances, registries of live objects. Reading one while no run context exists is a bug.
template<typename T> class RunLocal {
public:
    RunLocal()
        : _make([] { return std::make_unique<Box>(); })
    {
    }

    explicit RunLocal(T initial)
        requires std::copy_constructible<T>
        : _make([initial = std::move(initial)] { return std::make_unique<Box>(initial); })
    {
    }

    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    T& Get() const
    {
        RunContext& context = RunContext::Current();
        if (auto* value = context.FindLocal(_index))
            return static_cast<Box*>(value)->value;
        return static_cast<Box&>(context.AddLocal(_index, _make())).value;
    }

    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }

    // Sets the current run's value.
    RunLocal& operator=(T value)
    {
        Get() = std::move(value);
        return *this;
    }

private:
    struct Box final : RunContext::LocalValue {
        Box()
            : value()
        {
        }
        explicit Box(const T& initial)
            : value(initial)
        {
        }
        T value;
    };

    std::function<std::unique_ptr<Box>()> _make;
    std::size_t _index = RunContext::NewLocalIndex();
};

} // namespace engine
