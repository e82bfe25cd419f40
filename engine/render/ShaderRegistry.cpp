/*
 * Keeps one process-wide map from name to owned shader and hands out references and pointers into
 * it. Register and Find both make sure the built-in shaders are in place before they look, so it
 * does not matter which is called first. Nothing is taken out of the map again. The error shader
 * is built apart from it, on first request.
 */
#include "engine/render/ShaderRegistry.h"

#include "engine/render/BuiltinShaders.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

using ShaderMap = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

ShaderMap& Shaders()
{
    // Never destroyed: materials in static caches keep pointers to shaders until exit.
    static auto* shaders = new ShaderMap();
    return *shaders;
}

void EnsureBuiltins()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the call, so that a Register made from inside RegisterAll returns here at once
    // instead of starting the registration over.
    registered = true;
    BuiltinShaders::RegisterAll();
}

} // namespace

Shader& ShaderRegistry::Register(std::string_view name, ShaderSource source)
{
    EnsureBuiltins();
    auto& shaders = Shaders();
    auto found = shaders.find(name);
    if (found != shaders.end()) {
        // Replace the source in place so materials that found this shader keep a valid pointer.
        found->second->ReplaceSource(std::move(source));
        return *found->second;
    }
    auto shader = std::make_unique<Shader>(std::string(name), std::move(source));
    Shader& result = *shader;
    // Moving the unique_ptr into the map leaves the shader where it is, so the reference taken
    // above stays valid.
    shaders.emplace(std::string(name), std::move(shader));
    return result;
}

Shader* ShaderRegistry::Find(std::string_view name)
{
    EnsureBuiltins();
    auto& shaders = Shaders();
    auto found = shaders.find(name);
    return found == shaders.end() ? nullptr : found->second.get();
}

Shader& ShaderRegistry::ErrorShader()
{
    static auto* error = [] {
        ShaderSource source;
        source.vertex = "void main() { gl_Position = ZfObjectToClip(a_position); }\n";
        source.fragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n";
        return new Shader("Hidden/Error", std::move(source));
    }();
    return *error;
}

} // namespace engine
