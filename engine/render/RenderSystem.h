#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/Forward.h"

#include <cstdint>

namespace engine {

// Draws every enabled camera on an active object once per frame, lowest depth first (cameras of
// equal depth in the order they were enabled), then presents the frame.
class RenderSystem final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Render;
    explicit RenderSystem(GraphicsContext& context);

    void BeginFrame() override;
    void Render() override;

    std::uint64_t framesRendered() const { return _framesRendered; }

private:
    GraphicsContext& _context;
    std::uint64_t _framesRendered = 0;
};

} // namespace engine
