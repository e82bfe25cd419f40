#pragma once

// Private to the render backend: the engine-provided uniforms every shader may read, and the prelude
// prepended to every shader's source.

#include <string_view>

namespace engine::shader {

enum EngineUniform {
    ObjectToWorld,
    NormalMatrix,
    MatrixV,
    MatrixP,
    MatrixVP,
    CameraPosition,
    AmbientColor,
    LightDirection,
    LightColor,
    FogColor,
    FogParams,
    Time,
    ScreenParams,
    EngineUniformCount
};

// The index of an engine uniform by its GLSL name, or -1.
int EngineSlot(std::string_view name);

extern const char* const VERTEX_PRELUDE;
extern const char* const FRAGMENT_PRELUDE;

} // namespace engine::shader
