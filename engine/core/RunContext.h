#pragma once

#include "engine/core/AssetCache.h"
#include "engine/core/Forward.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Everything one run of the engine owns: the wall clock, the random source, the one asset cache, the
// per-run values of every layer above (RunLocal: platform stores, resource root, registries, the
// game's instances and static events), and the runtime, whose engine systems the run's builder
// installs, each in its phase. Exactly one exists at a time: app/ builds it at start-up, the test
// support once per test. Ending it (destroying it) ends the runtime, runs the end hooks, empties the
// asset cache and drops every per-run value, in that order.
class RunContext {
public:
    // A null clock is the machine's, a null random source one seeded from the machine.
    explicit RunContext(std::unique_ptr<WallClock> clock = nullptr, std::unique_ptr<Random> random = nullptr);
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    static RunContext& Current();
    static bool Exists();

    WallClock& Clock() { return *_clock; }
    Random& Rng() { return *_random; }
    // Replace the clock or the random source for the rest of the run (null: the machine's).
    void UseClock(std::unique_ptr<WallClock> clock);
    void UseRandom(std::unique_ptr<Random> random);

    AssetCache& Assets() { return _assets; }

    // Puts the engine systems into each runtime this run starts; set by the run's builder.
    using SystemInstaller = std::function<void(Runtime&)>;
    void SetSystemInstaller(SystemInstaller installer) { _installSystems = std::move(installer); }
    // A new runtime with the run's systems, after ending the one running (if any).
    Runtime& StartRuntime();
    // Ends the running runtime (its objects are destroyed with their hooks); nothing when none runs.
    void EndRuntime();
    Runtime* RunningRuntime() const { return _runtime.get(); }

    // Runs when the context ends, after the runtime and before the caches go; the latest first.
    void AtEnd(std::function<void()> hook) { _endHooks.push_back(std::move(hook)); }

    // Storage of RunLocal values.
    struct LocalValue {
        virtual ~LocalValue() = default;
    };
    static std::size_t NewLocalIndex();
    LocalValue* FindLocal(std::size_t index) const { return index < _locals.size() ? _locals[index].get() : nullptr; }
    LocalValue& AddLocal(std::size_t index, std::unique_ptr<LocalValue> value);

private:
    void End();

    std::unique_ptr<WallClock> _clock;
    std::unique_ptr<Random> _random;
    AssetCache _assets;
    SystemInstaller _installSystems;
    std::unique_ptr<Runtime> _runtime;
    std::vector<std::function<void()>> _endHooks;
    std::vector<std::unique_ptr<LocalValue>> _locals; // by RunLocal index
    std::vector<std::size_t> _localOrder;             // indices in creation order
};

} // namespace engine
