#pragma once

namespace engine {

// A piece of the engine that takes part in every frame (input, scene loading, physics, animation,
// layout, rendering, audio). The runtime calls each phase on every system, in the order they were added.
// Frame order: component Starts, BeginFrame, fixed steps (FixedUpdate hooks, then FixedStep),
// Update hooks, routines, AfterUpdate, LateUpdate hooks, BeforeRender, Render, end-of-frame destroys,
// EndFrame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() { }
    virtual void FixedStep() { }
    virtual void AfterUpdate() { }
    virtual void BeforeRender() { }
    virtual void Render() { }
    virtual void EndFrame() { }
};

} // namespace engine
