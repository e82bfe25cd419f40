#pragma once

// Private to the render backend's .cpp files: the GL entry points and the bookkeeping that ties GPU
// objects to the context that made them. No public header includes this.

#include <epoxy/gl.h>

#include <cstdint>

namespace engine::gl {

// Nonzero while a graphics context is open; each new context gets a new number, so GPU names made
// under an earlier context are known to be stale.
std::uint64_t ContextGeneration();
void SetContextGeneration(std::uint64_t generation);
bool HasContext();

// A GPU object name together with the context generation it belongs to.
struct Name {
    GLuint name = 0;
    std::uint64_t generation = 0;

    bool IsLive() const { return name != 0 && generation == ContextGeneration() && generation != 0; }
};

// Logs GL errors raised since the last check, naming `where`.
void CheckErrors(const char* where);

// Framebuffer currently bound for drawing (0 when none of ours).
void BindFramebuffer(GLuint framebuffer, int width, int height);

} // namespace engine::gl
