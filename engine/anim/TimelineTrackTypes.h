#pragma once

#include "engine/anim/Forward.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// Custom timeline track types by the names timeline assets use: a clip behaviour type and a mixer type.
class TimelineTrackTypes {
public:
    struct Factories {
        std::function<std::unique_ptr<TimelineBehaviour>()> behaviour;
        std::function<std::unique_ptr<TimelineMixer>()> mixer;
    };

    template<typename Behaviour, typename Mixer> static void Register(std::string_view type)
    {
        Register(type, { [] { return std::make_unique<Behaviour>(); }, [] { return std::make_unique<Mixer>(); } });
    }
    static void Register(std::string_view type, Factories factories);

    // The factories of a registered type, or null.
    static const Factories* Find(std::string_view type);
};

} // namespace engine
