#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Hands the platform's HTTP requests their progress once per frame, before the components look at
// them, and takes in how the URL opener's openings ended.
class HttpPump final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Http;
    void BeginFrame() override;
};

} // namespace engine
