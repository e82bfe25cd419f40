/*
 * Keeps the number of the open context, 0 for none, against which GPU names are checked for
 * staleness, and wraps GL error reporting and framebuffer binding.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine::gl {

namespace {
std::uint64_t currentGeneration = 0;
}

std::uint64_t ContextGeneration() { return currentGeneration; }
void SetContextGeneration(std::uint64_t generation) { currentGeneration = generation; }
bool HasContext() { return currentGeneration != 0; }

void CheckErrors(const char* where)
{
    if (!HasContext())
        return;
    // GL can hold several errors at once; the cap of 8 stops an error that never clears from
    // looping forever.
    for (int guard = 0; guard < 8; ++guard) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            return;
        Log::Error(fmt::format("[Render] GL error 0x{:04x} in {}", error, where));
    }
}

void BindFramebuffer(GLuint framebuffer, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

} // namespace engine::gl
