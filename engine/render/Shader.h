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
    // Whether the program reads gl_FragCoord (its pictures depend on where in the target it draws).
    bool readsFragmentPosition() const { return _readsFragmentPosition; }

    // Takes a new source; the program is rebuilt on next use.
    void ReplaceSource(ShaderSource source);

    // Compile-time switches the backend picks for each draw; every combination in use is a program
    // of its own, so a draw pays only for what applies to it.
    enum Keyword : std::uint32_t {
        FogLinear = 1, // the fog mode, in the two lowest bits (none: no fog)
        FogExponential = 2,
        FogExponentialSquared = 3,
        FogModeMask = 3,
        WhiteMainTexture = 4, // "_MainTex" is the plain white default (sampling it is a no-op)
    };

    // For the backend: makes the program for `keywords` current, compiling it on first use; false
    // when that program is unusable.
    bool Prepare(std::uint32_t keywords = 0);
    // The keywords that change this shader's program (the others are left out of variant choice).
    std::uint32_t keywordMask() const { return _keywordMask; }
    bool failed() const;
    // Programs compiled and linked so far in the process, by every shader (failures included), for
    // tests and benches that check that a span of frames compiles none.
    static std::uint64_t ProgramsBuilt();

    // One active uniform of the compiled program.
    struct Uniform {
        std::string name;
        int location = -1;
        std::uint32_t glType = 0;
        int textureUnit = -1; // for samplers
        int engineSlot = -1;  // for the engine's zf_ uniforms
        std::string transformOf; // for `_X_ST`: the texture property `_X`
        const ShaderProperty* property = nullptr; // the declared property of that name, if any
        bool mainTexture = false;                 // "_MainTex"
    };
    // Of the program made current by the last Prepare().
    const std::vector<Uniform>& uniforms() const;
    // Names that uniform list: a number no other list of any shader had, for what is worked out
    // from the list to tell when it is stale.
    std::uint64_t uniformsSerial() const;
    std::uint32_t program() const;

private:
    struct Variant {
        std::uint32_t keywords = 0;
        std::uint32_t program = 0;
        std::uint64_t generation = 0;
        bool failed = false;
        std::vector<Uniform> uniforms;
        std::uint64_t uniformsSerial = 0;
    };
    bool Build(Variant& variant);
    void DeletePrograms();
    // Reads from the source what drawing asks of it every frame: its keywords, whether it reads gl_FragCoord.
    void FindKeywords();

    std::string _name;
    ShaderSource _source;
    std::vector<Variant> _variants;
    std::size_t _current = 0;
    std::uint32_t _keywordMask = 0;
    bool _readsFragmentPosition = false;
};

} // namespace engine
