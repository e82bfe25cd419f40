#pragma once

#include "engine/render/Shader.h"

#include <string_view>

namespace engine {

// Shaders by name. The engine's built-in shaders are registered on first use; game code adds its own
// with Register (a name registered again replaces the earlier source).
//
// Built-in names: "Unlit/Color", "Unlit/Texture", "Lit" (directional light plus ambient),
// "Sprites/Default", "Skybox/Gradient", "Skybox/Panoramic", "Hidden/Blit", "Hidden/BlitColor".
class ShaderRegistry {
public:
    static Shader& Register(std::string_view name, ShaderSource source);
    // The named shader, or null when none is registered under that name.
    static Shader* Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    // The shader drawn for a material whose shader is missing (magenta).
    static Shader& ErrorShader();
};

} // namespace engine
