#pragma once

#include "engine/render/ShaderSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named, registered shader: its source and, once drawn with a context open, its compiled program.
// A shader that fails to compile logs the compiler's message once and draws nothing.
class Shader {
public:
    Shader(std::string name, ShaderSource source);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return _name; }
    const ShaderSource& source() const { return _source; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    int renderQueue() const { return _source.renderQueue; }

    // Takes a new source; the program is rebuilt on next use.
    void ReplaceSource(ShaderSource source);

    // For the backend: compiles on first use; false when the program is unusable.
    bool Prepare();
    bool failed() const { return _failed; }

    // One active uniform of the compiled program.
    struct Uniform {
        std::string name;
        int location = -1;
        std::uint32_t glType = 0;
        int textureUnit = -1; // for samplers
        int engineSlot = -1;  // for the engine's zf_ uniforms
        std::string transformOf; // for `_X_ST`: the texture property `_X`
    };
    const std::vector<Uniform>& uniforms() const;
    std::uint32_t program() const { return _program; }

private:
    std::string _name;
    ShaderSource _source;
    std::uint32_t _program = 0;
    std::uint64_t _generation = 0;
    bool _failed = false;
    std::vector<Uniform> _uniforms;
};


} // namespace engine
