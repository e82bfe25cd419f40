/*
 * Opens an SDL window with a GL ES context and wraps both in a GraphicsContext. OpenWindow
 * acquires the video subsystem, the window and the context in that order, undoing the earlier
 * steps when a later one fails; on success the returned object owns all three.
 */
#include "engine/render/GlBackend.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screen.h"

#include <SDL.h>

namespace engine {

namespace {

// A window with a GL ES 3.0 context made by SDL2.
class SdlWindowContext final : public GraphicsContext {
public:
    SdlWindowContext(SDL_Window* window, SDL_GLContext context)
        : GraphicsContext(false)
        , _window(window)
        , _context(context)
    {
        int width = 0;
        int height = 0;
        // The drawable size is in pixels and can exceed the window size on a high-density display.
        SDL_GL_GetDrawableSize(_window, &width, &height);
        float dpi = 0;
        // A failed query leaves the density Screen already had.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0)
            Screen::SetDpi(dpi);
        FinishOpening(width, height);
    }

    ~SdlWindowContext() override
    {
        // Closing work comes first, while the GL context still exists; then the resources go in
        // reverse order of their making.
        BeginClosing();
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

protected:
    void DrawableSize(int& width, int& height) const override { SDL_GL_GetDrawableSize(_window, &width, &height); }
    void SwapBuffers() override { SDL_GL_SwapWindow(_window); }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
};

} // namespace

GraphicsContext::OpenResult GraphicsContext::OpenWindow(const WindowOptions& options)
{
    OpenResult result;
    if (Current()) {
        result.error = "a graphics context is already open";
        return result;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = std::string("SDL video could not start: ") + SDL_GetError();
        return result;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Drawing happens in our own framebuffer; the window only receives finished frames.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window
        = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        // The error text is taken before the cleanup calls, which could replace it.
        result.error = std::string("SDL could not open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        result.error = std::string("SDL could not make a GL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return result;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    result.context = std::make_unique<SdlWindowContext>(window, context);
    return result;
}

} // namespace engine
