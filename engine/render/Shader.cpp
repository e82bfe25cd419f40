/*
 * Compiles a shader's source into GL programs, one variant per keyword combination, and records
 * what each program's uniforms are for. Prepare selects the variant and builds it if needed;
 * program(), uniforms() and failed() then describe that selected variant, so they mean little
 * before Prepare. A variant is rebuilt when the context generation changes. Uniform records point
 * into the source's property list, which ties their lifetime to the current source.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/EngineUniforms.h"
#include "engine/render/GlBackend.h"

#include <array>
#include <atomic>
#include <string>

namespace engine {

namespace shader {

// The position in the list is the slot number: zf_ObjectToWorld is 0, zf_MatrixP is 3,
// zf_ScreenParams is 12. Inserting or moving a name renumbers the slots for whoever fills them.
// Names outside the list give -1.
int EngineSlot(std::string_view name)
{
    static const std::array<std::string_view, EngineUniformCount> names = {
        "zf_ObjectToWorld",
        "zf_NormalMatrix",
        "zf_MatrixV",
        "zf_MatrixP",
        "zf_MatrixVP",
        "zf_CameraPosition",
        "zf_AmbientColor",
        "zf_LightDirection",
        "zf_LightColor",
        "zf_FogColor",
        "zf_FogParams",
        "zf_Time",
        "zf_ScreenParams",
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Goes in front of each vertex source, which must therefore have no #version line of its own. The
// fixed attribute locations are a contract with the code that sets up vertex data.
const char* const VERTEX_PRELUDE = R"(#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv0;
layout(location = 4) in vec2 a_uv2;
uniform mat4 zf_ObjectToWorld;
uniform mat3 zf_NormalMatrix;
uniform mat4 zf_MatrixV;
uniform mat4 zf_MatrixP;
uniform mat4 zf_MatrixVP;
uniform vec3 zf_CameraPosition;
uniform vec4 zf_Time;
uniform vec4 zf_ScreenParams;
vec4 ZfObjectToWorld(vec3 position) { return zf_ObjectToWorld * vec4(position, 1.0); }
vec4 ZfObjectToClip(vec3 position) { return zf_MatrixVP * (zf_ObjectToWorld * vec4(position, 1.0)); }
vec3 ZfWorldNormal(vec3 normal) { return normalize(zf_NormalMatrix * normal); }
// Distance in front of the camera, for fog.
float ZfViewDepth(vec4 worldPosition) { return -(zf_MatrixV * worldPosition).z; }
)";

// The factor 1.442695 is 1 / ln 2, which turns exp2 into a natural exponential. Linear fog from 10
// to 50 at depth 30 gives (50 - 30) / 40 = 0.5, an even mix; the 1e-5 floor avoids dividing by
// zero when start equals end. ZfLighting normalises the normal but not the light direction, which
// has to arrive with unit length.
const char* const FRAGMENT_PRELUDE = R"(#version 300 es
precision highp float;
precision highp int;
uniform vec4 zf_AmbientColor;
uniform vec4 zf_LightDirection; // xyz: direction towards the light, w: 1 when a light exists
uniform vec4 zf_LightColor;
uniform vec4 zf_FogColor;
uniform vec4 zf_FogParams; // x: mode (0 off, 1 linear, 2 exponential, 3 exponential squared), y: density, z: start, w: end
uniform vec4 zf_Time;
uniform vec4 zf_ScreenParams;
// The fog mode is compiled in (ZF_FOG_*): a software rasteriser would run every branch of a
// run-time choice for every pixel.
vec3 ZfApplyFog(vec3 color, float viewDepth) {
#if defined(ZF_FOG_LINEAR) || defined(ZF_FOG_EXP) || defined(ZF_FOG_EXP2)
#if defined(ZF_FOG_LINEAR)
    float visibility = (zf_FogParams.w - viewDepth) / max(zf_FogParams.w - zf_FogParams.z, 1e-5);
#elif defined(ZF_FOG_EXP)
    float visibility = exp2(-zf_FogParams.y * viewDepth * 1.442695);
#else
    float d = zf_FogParams.y * viewDepth;
    float visibility = exp2(-d * d * 1.442695);
#endif
    return mix(zf_FogColor.rgb, color, clamp(visibility, 0.0, 1.0));
#else
    return color;
#endif
}
vec3 ZfLighting(vec3 worldNormal) {
    float diffuse = zf_LightDirection.w > 0.5 ? max(dot(normalize(worldNormal), zf_LightDirection.xyz), 0.0) : 0.0;
    return zf_AmbientColor.rgb + zf_LightColor.rgb * diffuse;
}
)";

} // namespace shader

namespace {

// Counts build attempts, including those that fail to compile or link.
std::atomic<std::uint64_t> programsBuilt { 0 };

// Returns 0 and fills `error` on failure, with the shader object already deleted; the caller owns
// a nonzero result.
GLuint Compile(GLenum stage, const std::string& text, const std::string& shaderName, std::string& error)
{
    GLuint shaderObject = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shaderObject, 1, &source, nullptr);
    glCompileShader(shaderObject);
    GLint ok = GL_FALSE;
    glGetShaderiv(shaderObject, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shaderObject, sizeof(log), nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of '" + shaderName + "' does not compile: " + log;
        glDeleteShader(shaderObject);
        return 0;
    }
    return shaderObject;
}

} // namespace

Shader::Shader(std::string name, ShaderSource source)
    : _name(std::move(name))
    , _source(std::move(source))
{
    FindKeywords();
}

void Shader::FindKeywords()
{
    // A plain text search, so a mention inside a comment or a disabled block counts as well.
    auto mentions = [&](const char* text) {
        return _source.vertex.find(text) != std::string::npos || _source.fragment.find(text) != std::string::npos;
    };
    // Tells which keywords can change this shader. Prepare does not apply the mask itself: passing
    // a keyword the source ignores builds a separate variant with the same result.
    _keywordMask = 0;
    if (mentions("ZfApplyFog") || mentions("ZF_FOG_"))
        _keywordMask |= FogModeMask;
    if (mentions("ZF_WHITE_MAIN_TEX"))
        _keywordMask |= WhiteMainTexture;
    _readsFragmentPosition = mentions("gl_FragCoord");
}

Shader::~Shader() { DeletePrograms(); }

void Shader::DeletePrograms()
{
    for (auto& variant : _variants)
        if (gl::Name { variant.program, variant.generation }.IsLive())
            glDeleteProgram(variant.program);
    _variants.clear();
    _current = 0;
}

void Shader::ReplaceSource(ShaderSource source)
{
    // The variants go before the source, because their uniforms hold pointers to the old source's
    // properties.
    DeletePrograms();
    _source = std::move(source);
    FindKeywords();
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const
{
    for (const auto& property : _source.properties)
        if (property.name == name)
            return &property;
    return nullptr;
}

const std::vector<Shader::Uniform>& Shader::uniforms() const
{
    // A lasting empty list lets the method return a reference even when no variant is selected. A
    // reference into a variant ends when the variants are cleared or a new one is added.
    static const std::vector<Uniform> none;
    return _current < _variants.size() ? _variants[_current].uniforms : none;
}

// 0 means no variant is selected; built variants have serials from 1 up.
std::uint64_t Shader::uniformsSerial() const { return _current < _variants.size() ? _variants[_current].uniformsSerial : 0; }

std::uint32_t Shader::program() const { return _current < _variants.size() ? _variants[_current].program : 0; }

std::uint64_t Shader::ProgramsBuilt() { return programsBuilt.load(); }

bool Shader::failed() const { return _current < _variants.size() && _variants[_current].failed; }

bool Shader::Prepare(std::uint32_t keywords)
{
    if (!gl::HasContext())
        return false;
    std::size_t index = 0;
    while (index < _variants.size() && _variants[index].keywords != keywords)
        ++index;
    if (index == _variants.size()) {
        _variants.emplace_back();
        _variants.back().keywords = keywords;
    }
    // Selected before building, so that failed() reports on this variant even when the build below
    // goes wrong.
    _current = index;
    Variant& variant = _variants[index];
    if (gl::Name { variant.program, variant.generation }.IsLive())
        return true;
    // A broken shader is tried and logged once per context, not on each Prepare. A new context or
    // a replaced source gives it another chance.
    if (variant.failed && variant.generation == gl::ContextGeneration())
        return false;
    return Build(variant);
}

namespace {

std::string KeywordDefines(std::uint32_t keywords)
{
    std::string defines;
    // The fog mode is one value within the masked bits, not a set of flags, so at most one fog
    // define comes out.
    switch (keywords & Shader::FogModeMask) {
    case Shader::FogLinear: defines += "#define ZF_FOG_LINEAR 1\n"; break;
    case Shader::FogExponential: defines += "#define ZF_FOG_EXP 1\n"; break;
    case Shader::FogExponentialSquared: defines += "#define ZF_FOG_EXP2 1\n"; break;
    default: break;
    }
    if (keywords & Shader::WhiteMainTexture)
        defines += "#define ZF_WHITE_MAIN_TEX 1\n";
    return defines;
}

// The prelude with the keyword defines right after its #version line.
std::string WithDefines(const char* prelude, const std::string& defines)
{
    std::string text(prelude);
    const std::size_t lineEnd = text.find('\n');
    // #version has to stay the first line, and the defines must come before the prelude code that
    // tests them.
    text.insert(lineEnd + 1, defines);
    return text;
}

} // namespace

bool Shader::Build(Variant& variant)
{
    // Shared by all shaders, so no two builds get the same serial and a changed serial shows that
    // the uniform list is a different one.
    static std::atomic<std::uint64_t> lastUniformsSerial { 0 };
    variant.program = 0;
    variant.uniforms.clear();
    variant.uniformsSerial = ++lastUniformsSerial;
    // Assumed failed until the end, so each early return leaves the variant marked and Prepare
    // does not retry it.
    variant.failed = true;
    variant.generation = gl::ContextGeneration();
    ++programsBuilt;

    const std::string defines = KeywordDefines(variant.keywords);
    std::string error;
    GLuint vertex = Compile(GL_VERTEX_SHADER, WithDefines(shader::VERTEX_PRELUDE, defines) + _source.vertex, _name, error);
    // The fragment stage is skipped when the vertex stage failed, so `error` holds the first
    // failure.
    GLuint fragment
        = vertex ? Compile(GL_FRAGMENT_SHADER, WithDefines(shader::FRAGMENT_PRELUDE, defines) + _source.fragment, _name, error) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        Log::Error("[Render] " + error);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program no longer needs the shader objects once linked; GL frees them when the program
    // they are attached to goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error("[Render] shader '" + _name + "' does not link: " + log);
        glDeleteProgram(program);
        return false;
    }

    // glUniform1i below writes to the program in use, so it must be bound first. It stays bound on
    // return.
    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        char nameBuffer[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), sizeof(nameBuffer), nullptr, &size, &type, nameBuffer);
        Uniform uniform;
        uniform.name = nameBuffer;
        uniform.location = glGetUniformLocation(program, nameBuffer);
        uniform.glType = type;
        uniform.engineSlot = shader::EngineSlot(uniform.name);
        // "_MainTex_ST" is recorded as the transform of "_MainTex". The length test rules out a
        // bare "_ST", which would leave an empty name.
        if (uniform.name.size() > 3 && uniform.name.ends_with("_ST") && type == GL_FLOAT_VEC4)
            uniform.transformOf = uniform.name.substr(0, uniform.name.size() - 3);
        uniform.property = FindProperty(uniform.name);
        uniform.mainTexture = uniform.name == "_MainTex";
        if (type == GL_SAMPLER_2D) {
            // Samplers take units 0, 1, 2 in the order GL lists them. The assignment is stored in
            // the program, so it needs setting only once per build.
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        // Uniforms without a location, such as members of uniform blocks, cannot be set one by one
        // and are left out.
        if (uniform.location >= 0)
            variant.uniforms.push_back(std::move(uniform));
    }
    variant.program = program;
    variant.failed = false;
    return true;
}

} // namespace engine
