#include "engine/render/GraphicsContext.h"

#include "engine/core/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureAtlas.h"
#include "engine/render/Screen.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {
GraphicsContext* current = nullptr;
std::uint64_t openedContexts = 0;

// A software rasteriser allocates its per-pass bin and vertex buffers on the heap and frees them
// when the pass is done. With the allocator's defaults those blocks go back to the kernel and come
// back as fresh zeroed pages every pass, which costs more than drawing small meshes; keep them.
void KeepRasterizerMemory(const std::string& renderer)
{
    if (renderer.find("llvmpipe") == std::string::npos && renderer.find("softpipe") == std::string::npos)
        return;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

// Under AddressSanitizer, the libraries loaded so far (the GL driver among them) stay loaded until
// the process ends. Closing the context unloads the driver, and the leak checker, which runs at
// exit, then no longer sees the blocks the driver keeps in its statics as reachable, nor can it name
// the code that allocated them: it would report them as leaks of an unknown module.
void KeepLoadedLibrariesToExit()
{
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
} // namespace

#if defined(__SANITIZE_ADDRESS__)
// NOTE: the runtime's own fault, worked around with the narrowest of its documented options. GCC 12's
// runtime takes a thread's dynamic TLS block that starts 16 bytes past a page boundary for one of a
// glibc before 2.25, which had a header, and reads the two words before the block (its allocator's
// own chunk header) as the block's bounds; at exit the leak checker faults walking that range
// ("Tracer caught signal 11") and the program ends 1. The software GL driver's compiler (libLLVM)
// gets such a block on the main thread at the first draw, 16 bytes past a page in about one heap
// layout in 256, so whole test cases failed on one machine and passed on another. Without the
// interception the leak checker still scans those blocks: glibc allocates them on the heap, where it
// finds them through the thread's table of blocks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

GraphicsContext* GraphicsContext::Current() { return current; }

GraphicsContext::GraphicsContext(bool headless)
    : _headless(headless)
{
}

GraphicsContext::~GraphicsContext()
{
    if (current == this)
        current = nullptr;
}

void GraphicsContext::FinishOpening(int width, int height)
{
    gl::SetContextGeneration(++openedContexts);
    current = this;
    _rendererName = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + " / "
        + reinterpret_cast<const char*>(glGetString(GL_VERSION));
    KeepRasterizerMemory(_rendererName);
    KeepLoadedLibrariesToExit();
    Screen::SetSize(width, height);
    _screen = std::make_unique<RenderTexture>(Screen::width(), Screen::height(), 24);
    _screen->SetName("Screen");
    _screen->Create();
    RenderPipeline::SetScreenTarget(_screen.get());
    RenderPipeline::InvalidateState();
    Log::Info("[Render] " + _rendererName + (_headless ? " (headless)" : ""));
}

void GraphicsContext::BeginClosing()
{
    if (RenderPipeline::ScreenTarget() == _screen.get())
        RenderPipeline::SetScreenTarget(nullptr);
    _screen.reset();
    RenderTextureAtlas::Reset();
    RenderPipeline::InvalidateState();
    // GPU names made under this context are stale from now on.
    gl::SetContextGeneration(0);
    if (current == this)
        current = nullptr;
}

int GraphicsContext::width() const { return _screen ? _screen->width() : 0; }
int GraphicsContext::height() const { return _screen ? _screen->height() : 0; }

void GraphicsContext::BeginFrame()
{
    int drawableWidth = 0;
    int drawableHeight = 0;
    DrawableSize(drawableWidth, drawableHeight);
    if (drawableWidth > 0 && drawableHeight > 0 && (drawableWidth != width() || drawableHeight != height())) {
        _screen->SetSize(drawableWidth, drawableHeight);
        _screen->Create();
        Screen::SetSize(drawableWidth, drawableHeight);
    }
}

void GraphicsContext::Present()
{
    if (_headless || !_screen->IsCreated())
        return;
    int drawableWidth = 0;
    int drawableHeight = 0;
    DrawableSize(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen->framebufferName());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width(), height(), 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SwapBuffers();
    RenderPipeline::InvalidateState();
}

Image GraphicsContext::ReadScreen() const { return _screen ? _screen->ReadPixels() : Image {}; }

bool GraphicsContext::Screenshot(const std::filesystem::path& path, std::string* error) const
{
    Image frame = ReadScreen();
    if (frame.empty()) {
        if (error)
            *error = "no frame has been drawn";
        return false;
    }
    // The frame's alpha is whatever the shaders left; a screenshot shows what the window shows.
    for (auto& pixel : frame.pixels())
        pixel.a = 255;
    return PngCodec::WriteFile(path, frame, error);
}

} // namespace engine
