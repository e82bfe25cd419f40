#pragma once

namespace engine {

// The engine's own shaders (names in ShaderRegistry.h).
class BuiltinShaders {
public:
    // Registers every built-in shader; ShaderRegistry calls it on first use.
    static void RegisterAll();

    // The vertex stage blit shaders share: the full-screen quad, with `v_uv` (0..1) for the fragment stage.
    static const char* BlitVertex();
    // The vertex stage of the lit-less built-ins: position, uv0, colour and the fog depth.
    static const char* FoggedVertex();
};

} // namespace engine
