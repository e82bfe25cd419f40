#pragma once

#include "engine/core/RunLocal.h"

#include <memory>
#include <utility>

namespace engine {

// The backend an outside service speaks to in the current run: the one installed with `Use`, else
// the default `makeDefault` gives on first use. Each run starts without one, so a test's fake never
// reaches the next run.
template<typename Interface> class RunBackend {
public:
    template<typename MakeDefault> static Interface& Current(MakeDefault makeDefault)
    {
        std::unique_ptr<Interface>& backend = Slot();
        if (!backend)
            backend = makeDefault();
        return *backend;
    }

    static void Use(std::unique_ptr<Interface> backend) { Slot() = std::move(backend); }

private:
    static std::unique_ptr<Interface>& Slot()
    {
        static RunLocal<std::unique_ptr<Interface>> backend;
        return *backend;
    }
};

} // namespace engine
