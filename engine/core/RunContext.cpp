#include "engine/core/RunContext.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

RunContext* current = nullptr;

} // namespace

RunContext::RunContext(std::unique_ptr<WallClock> clock, std::unique_ptr<Random> random)
{
    if (current) {
        Log::Error("[RunContext] A run context already exists; only one may run at a time");
        std::abort();
    }
    current = this;
    UseClock(std::move(clock));
    UseRandom(std::move(random));
}

RunContext::~RunContext()
{
    End();
    current = nullptr;
}

RunContext& RunContext::Current()
{
    if (!current) {
        // A per-run value read outside any run: a static initialiser or destructor, or a test
        // without the test support's run. Going on would hand out a value no run owns.
        Log::Error("[RunContext] No run context exists");
        std::abort();
    }
    return *current;
}

bool RunContext::Exists() { return current != nullptr; }

void RunContext::UseClock(std::unique_ptr<WallClock> clock) { _clock = clock ? std::move(clock) : std::make_unique<SystemWallClock>(); }

void RunContext::UseRandom(std::unique_ptr<Random> random) { _random = random ? std::move(random) : std::make_unique<Random>(); }

Runtime& RunContext::StartRuntime()
{
    EndRuntime();
    _runtime = std::make_unique<Runtime>();
    if (_installSystems)
        _installSystems(*_runtime);
    return *_runtime;
}

void RunContext::EndRuntime() { _runtime.reset(); }

std::size_t RunContext::NewLocalIndex()
{
    static std::atomic<std::size_t> next { 0 };
    return next++;
}

RunContext::LocalValue& RunContext::AddLocal(std::size_t index, std::unique_ptr<LocalValue> value)
{
    if (index >= _locals.size())
        _locals.resize(index + 1);
    _locals[index] = std::move(value);
    _localOrder.push_back(index);
    return *_locals[index];
}

void RunContext::End()
{
    EndRuntime();
    while (!_endHooks.empty()) {
        auto hook = std::move(_endHooks.back());
        _endHooks.pop_back();
        hook();
    }
    _assets.Clear();
    // The latest made goes first; a destructor may still read (or even make) another value.
    while (!_localOrder.empty()) {
        std::size_t index = _localOrder.back();
        _localOrder.pop_back();
        std::unique_ptr<LocalValue> value = std::move(_locals[index]);
        value.reset();
    }
    _locals.clear();
    _assets.Clear();
}

} // namespace engine
