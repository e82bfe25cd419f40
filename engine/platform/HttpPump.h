#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Advances the platform's HTTP requests once per frame, before the components look at them.
class HttpPump final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Http;
    void BeginFrame() override;
};

} // namespace engine
