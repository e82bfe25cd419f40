#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

enum class BlendMode { Opaque = 0, Alpha = 1, Premultiplied = 2, Additive = 3, Multiply = 4 };
enum class CullMode { Off = 0, Front = 1, Back = 2 };
enum class CompareFunction { Always = 0, Less = 1, LessEqual = 2, Equal = 3, GreaterEqual = 4, Greater = 5 };

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    CompareFunction depthTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
};

enum class ShaderPropertyType { Float = 0, Color = 1, Vector = 2, Texture = 3 };

// A named material input with the value a material that does not set it gets. Texture defaults are
// "white" or "black".
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    glm::vec4 defaultValue { 0 };
    std::string defaultTexture = "white";
};

// render queues: below 2500 draws as opaque (front to back), from 2500 as transparent (back to front).
inline constexpr int RENDER_QUEUE_BACKGROUND = 1000;
inline constexpr int RENDER_QUEUE_GEOMETRY = 2000;
inline constexpr int RENDER_QUEUE_ALPHA_TEST = 2450;
inline constexpr int RENDER_QUEUE_TRANSPARENT = 3000;
inline constexpr int RENDER_QUEUE_OVERLAY = 4000;

// A shader program in GLSL ES 3.00 without its #version line; the engine prepends a shared prelude
// (see BuiltinShaders.cpp) that declares the vertex inputs a_position, a_normal, a_color, a_uv0,
// a_uv2, the engine's zf_ uniforms and the helpers ZfObjectToClip, ZfObjectToWorld,
// ZfWorldNormal, ZfViewDepth, ZfApplyFog and ZfLighting. Each material property is a uniform of
// the same name; a texture property `_X` also gets `uniform vec4 _X_ST` (scale xy, offset zw).
struct ShaderSource {
    std::string vertex;
    std::string fragment;
    RenderState state;
    int renderQueue = RENDER_QUEUE_GEOMETRY;
    std::vector<ShaderProperty> properties;
};

} // namespace engine
