#pragma once

#include "engine/render/Forward.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Zof Zof";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

// The open GL ES 3 device: an SDL2 window or a headless EGL surfaceless context. Either way cameras
// without a target draw into the screen target, an offscreen frame of the screen's size; Present()
// shows it in the window. At most one context is open at a time.
class GraphicsContext {
public:
    struct OpenResult {
        std::unique_ptr<GraphicsContext> context;
        std::string error; // why no context was opened
        explicit operator bool() const { return context != nullptr; }
    };

    // Opens a window with a GL ES 3.0 context (SDL2).
    [[nodiscard]] static OpenResult OpenWindow(const WindowOptions& options = {});
    // Opens a context without a display (EGL, Mesa's surfaceless platform) and a frame of the given size.
    [[nodiscard]] static OpenResult OpenHeadless(int width, int height);

    // The open context, or null.
    static GraphicsContext* Current();

    virtual ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    bool isHeadless() const { return _headless; }
    int width() const;
    int height() const;
    // GL_RENDERER and GL_VERSION of the device, e.g. "llvmpipe (LLVM 15.0.6, 256 bits) / OpenGL ES 3.2 Mesa 22.3.6".
    const std::string& rendererName() const { return _rendererName; }

    // Follows the window's drawable size (resizing the screen target); call once per frame before drawing.
    void BeginFrame();
    // Shows the frame: in a window it is copied to the window and swapped; headless it stays for reading.
    void Present();

    // The last frame drawn into the screen target, bottom row first.
    Image ReadScreen() const;
    // Writes the last frame as a PNG file; false with `error` set when it cannot be written.
    bool Screenshot(const std::filesystem::path& path, std::string* error = nullptr) const;

    RenderTexture& screenTarget() { return *_screen; }

protected:
    explicit GraphicsContext(bool headless);
    // Called by the backend once its context is current: sets up the screen target and GL defaults.
    void FinishOpening(int width, int height);
    // Called by the backend's destructor while its context is still current.
    void BeginClosing();

    virtual void DrawableSize(int& width, int& height) const = 0;
    virtual void SwapBuffers() = 0;

private:
    bool _headless;
    std::string _rendererName;
    std::unique_ptr<RenderTexture> _screen;
};

} // namespace engine
