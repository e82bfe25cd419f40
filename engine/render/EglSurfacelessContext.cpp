/*
 * Opens and closes a GL ES 3 context that needs no window. OpenHeadless gets a display,
 * initialises it, creates a context and makes it current, undoing the earlier steps when a later
 * one fails. The handles then pass to an EglSurfacelessContext, whose constructor sets up the
 * screen target and whose destructor tears down in reverse order. A failure comes back as text in
 * the result, with its context left null.
 */
#include "engine/render/GlBackend.h"
#include "engine/render/GraphicsContext.h"

#include <epoxy/egl.h>

#include <fmt/format.h>

namespace engine {

namespace {

// A GL ES 3 context on Mesa's surfaceless EGL platform: no display, no window, drawing only into
// framebuffers of our own.
class EglSurfacelessContext final : public GraphicsContext {
public:
    EglSurfacelessContext(EGLDisplay display, EGLContext context, int width, int height)
        : GraphicsContext(true)
        , _display(display)
        , _context(context)
        , _width(width)
        , _height(height)
    {
        // FinishOpening reads GL strings and creates the screen target, so the context must
        // already be current on this thread.
        FinishOpening(width, height);
    }

    ~EglSurfacelessContext() override
    {
        // Must come before eglMakeCurrent drops the context: the screen target and the atlas are
        // released here, and the base destructor would run too late for that.
        BeginClosing();
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
        eglTerminate(_display);
    }

protected:
    void DrawableSize(int& width, int& height) const override
    {
        width = _width;
        height = _height;
    }
    // Nothing to swap: Present returns early for a headless context, and the frame stays in the
    // screen target for reading.
    void SwapBuffers() override { }

private:
    EGLDisplay _display;
    EGLContext _context;
    int _width;
    int _height;
};

// eglGetError reports on the most recent EGL call only, so call this before any clean-up such as
// eglTerminate, which would replace the code.
std::string EglError(const char* step) { return fmt::format("{} failed (EGL error 0x{:04x})", step, eglGetError()); }

} // namespace

GraphicsContext::OpenResult GraphicsContext::OpenHeadless(int width, int height)
{
    OpenResult result;
    if (Current()) {
        result.error = "a graphics context is already open";
        return result;
    }
    // Each side must be 1 to 16384: 16384x1 passes, while 0x720 and 16385x720 are refused before
    // any EGL call.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        result.error = fmt::format("bad headless frame size {}x{}", width, height);
        return result;
    }
    if (!epoxy_has_egl()) {
        result.error = "EGL is not available";
        return result;
    }
    EGLDisplay display = EGL_NO_DISPLAY;
    // Without a display this asks for the client extensions; EGL implementations that lack such a
    // query return null, hence the null test below.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions && std::string_view(clientExtensions).find("EGL_MESA_platform_surfaceless") != std::string_view::npos)
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Reached with no display when the extension is missing or the platform call gave none; the
    // default display is the fallback.
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
        result.error = EglError("eglGetPlatformDisplay(surfaceless)");
        return result;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        result.error = EglError("eglInitialize");
        return result;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        result.error = EglError("eglBindAPI(GLES)");
        eglTerminate(display);
        return result;
    }
    EGLConfig config = EGL_NO_CONFIG_KHR;
    // With this extension a context can be made from EGL_NO_CONFIG_KHR; otherwise a real config
    // has to be chosen.
    if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) {
        const EGLint attributes[] = { EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE };
        EGLint count = 0;
        // eglChooseConfig can succeed and still match nothing, so the count is tested as well.
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0) {
            result.error = EglError("eglChooseConfig(GLES3)");
            eglTerminate(display);
            return result;
        }
    }
    const EGLint contextAttributes[] = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE };
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        result.error = EglError("eglCreateContext(GLES 3.0)");
        eglTerminate(display);
        return result;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        result.error = EglError("eglMakeCurrent(surfaceless)");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return result;
    }
    // From here the object owns the display and context, and its destructor releases them.
    result.context = std::make_unique<EglSurfacelessContext>(display, context, width, height);
    return result;
}

} // namespace engine
