#pragma once

#include <cstddef>

namespace engine {

// The engine's systems in frame order: a runtime holds at most one system per slot, and each frame
// phase calls the systems present in this order, whenever and in whatever order they were installed.
// Input is read before anything else begins its frame, replies and scene loads land before the
// graphics frame begins, and pointer events are routed on the screen of that frame.
enum class SystemSlot : std::size_t {
    Input,        // keys, touches, microphone (BeginFrame)
    Http,         // replies of the HTTP client (BeginFrame)
    SceneLoading, // scene loads and unloads (BeginFrame)
    Render,       // the graphics frame (BeginFrame) and the cameras (Render)
    UiEvents,     // pointer and selection events (BeginFrame)
    Physics2D,    // contacts (FixedStep)
    Animation,    // animators, timelines, particles (AfterUpdate)
    UiLayout,     // canvases: scaling, layout, meshes (BeforeRender)
    Audio,        // sources and voices (EndFrame)
    Count
};

// A piece of the engine that takes part in every frame. Each system class names its slot as
// `static constexpr SystemSlot Slot`; the runtime calls each phase on every system in slot order.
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
