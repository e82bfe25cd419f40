/*
 * Holds the GLSL text of the built-in shaders and registers each one by name. Three vertex stages
 * are shared: one for objects in the world, one for skies and one for full-screen passes.
 * RegisterAll pairs them with fragment stages, adds render state, queue and default properties,
 * and hands each result to ShaderRegistry. A fragment stage can read just the varyings its vertex
 * stage writes, so renaming an `out` means changing every fragment text that reads it.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ShaderRegistry.h"

namespace engine {

namespace {

// The position is used as clip coordinates with no matrix, so the mesh must span -1..1 in x and y
// to fill the target.
const char* const BLIT_VERTEX = R"(
out vec2 v_uv;
void main() {
    v_uv = a_uv0;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

// _MainTex_ST scales uv by xy, then offsets it by zw: (2, 2, 0.5, 0) turns u = 0.25 into 1.0. GL
// reads a uniform that was never set as zero, which would collapse the whole mesh onto one texel.
const char* const FOGGED_VERTEX = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
out float v_depth;
void main() {
    vec4 world = ZfObjectToWorld(a_position);
    gl_Position = zf_MatrixVP * world;
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    v_normal = ZfWorldNormal(a_normal);
    v_depth = ZfViewDepth(world);
}
)";

// Adding the camera position cancels the view's translation, so the sky stays centred on the
// camera and the raw vertex position serves as the view direction.
const char* const SKY_VERTEX = R"(
out vec3 v_direction;
void main() {
    v_direction = a_position;
    // w for z puts the sky on the far plane whatever the clip distances.
    gl_Position = (zf_MatrixVP * vec4(a_position + zf_CameraPosition, 1.0)).xyww;
}
)";

ShaderProperty ColorProperty(const char* name, glm::vec4 value = glm::vec4(1))
{
    return { name, ShaderPropertyType::Color, value, "white" };
}
// A float default travels in x of the vec4: 0.6 is stored as (0.6, 0, 0, 0).
ShaderProperty FloatProperty(const char* name, float value)
{
    return { name, ShaderPropertyType::Float, glm::vec4(value, 0, 0, 0), "white" };
}
// White is the neutral default, because the fragment stages multiply the texel by _Color.
ShaderProperty TextureProperty(const char* name, const char* fallback = "white")
{
    return { name, ShaderPropertyType::Texture, glm::vec4(0), fallback };
}

// A full-screen pass must cover every pixel whatever depth is stored there, leave that depth
// alone, and not depend on the quad's winding.
RenderState BlitState()
{
    RenderState state;
    state.depthTest = CompareFunction::Always;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    return state;
}

} // namespace

const char* BuiltinShaders::FoggedVertex() { return FOGGED_VERTEX; }

const char* BuiltinShaders::BlitVertex() { return BLIT_VERTEX; }

void BuiltinShaders::RegisterAll()
{
    ShaderSource unlitColor;
    unlitColor.vertex = FOGGED_VERTEX;
    // Fog changes rgb only; alpha passes through. The other outputs of the vertex stage may go
    // unread, but an `in` without a matching `out` would fail to link.
    unlitColor.fragment = R"(
uniform vec4 _Color;
in float v_depth;
out vec4 fragColor;
void main() { fragColor = vec4(ZfApplyFog(_Color.rgb, v_depth), _Color.a); }
)";
    unlitColor.properties = { ColorProperty("_Color") };
    ShaderRegistry::Register("Unlit/Color", unlitColor);

    ShaderSource unlitTexture;
    unlitTexture.vertex = FOGGED_VERTEX;
    // With ZF_WHITE_MAIN_TEX the texture fetch is left out. Both branches must agree for a white
    // texture, so a change to one belongs in the other too.
    unlitTexture.fragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in float v_depth;
out vec4 fragColor;
void main() {
#ifdef ZF_WHITE_MAIN_TEX
    vec4 color = _Color;
#else
    vec4 color = texture(_MainTex, v_uv) * _Color;
#endif
    fragColor = vec4(ZfApplyFog(color.rgb, v_depth), color.a);
}
)";
    unlitTexture.properties = { TextureProperty("_MainTex"), ColorProperty("_Color") };
    ShaderRegistry::Register("Unlit/Texture", unlitTexture);

    ShaderSource lit;
    lit.vertex = FOGGED_VERTEX;
    // Lighting comes before fog, so that distant surfaces fade to the fog colour itself and not to
    // a lit or shaded version of it.
    lit.fragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
in float v_depth;
out vec4 fragColor;
void main() {
#ifdef ZF_WHITE_MAIN_TEX
    vec4 albedo = _Color * v_color;
#else
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
#endif
    vec3 lit = albedo.rgb * ZfLighting(v_normal);
    fragColor = vec4(ZfApplyFog(lit, v_depth), albedo.a);
}
)";
    lit.properties = { TextureProperty("_MainTex"), ColorProperty("_Color") };
    ShaderRegistry::Register("Lit", lit);

    // Glass and bubbles: lit like the rest, blended over what is behind them.
    ShaderSource litTransparent = lit;
    // The copy is taken after `lit` has its stages and properties, so only state and queue differ.
    // Without depth writes, one transparent surface does not hide another drawn after it.
    litTransparent.state.blend = BlendMode::Alpha;
    litTransparent.state.depthWrite = false;
    litTransparent.renderQueue = RENDER_QUEUE_TRANSPARENT;
    ShaderRegistry::Register("Lit/Transparent", litTransparent);

    ShaderSource sprite;
    sprite.vertex = FOGGED_VERTEX;
    // Sprites take neither light nor fog: their colour is texel, tint and vertex colour
    // multiplied.
    sprite.fragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Color * v_color; }
)";
    sprite.state.blend = BlendMode::Alpha;
    sprite.state.depthWrite = false;
    // A sprite mirrored by a negative scale or seen from behind has reversed winding and would
    // vanish with culling on.
    sprite.state.cull = CullMode::Off;
    sprite.renderQueue = RENDER_QUEUE_TRANSPARENT;
    sprite.properties = { TextureProperty("_MainTex"), ColorProperty("_Color") };
    ShaderRegistry::Register("Sprites/Default", sprite);

    // The camera is inside the sky mesh, so its inner faces must be drawn. The sky leaves no depth
    // behind that could hide geometry.
    RenderState skyState;
    skyState.depthWrite = false;
    skyState.cull = CullMode::Off;

    ShaderSource gradientSky;
    gradientSky.vertex = SKY_VERTEX;
    // The weight is 0 at the horizon, so both halves meet there in _HorizonColor without a seam.
    // With the default exponent 0.6, a height of 0.5 gives about 0.66 of _SkyColor. The lower
    // bound of 0.01 avoids pow(0, 0), which GLSL leaves undefined.
    gradientSky.fragment = R"(
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exponent;
in vec3 v_direction;
out vec4 fragColor;
void main() {
    float height = normalize(v_direction).y;
    float weight = pow(abs(height), max(_Exponent, 0.01));
    vec3 color = height >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, weight) : mix(_HorizonColor.rgb, _GroundColor.rgb, weight);
    fragColor = vec4(color, 1.0);
}
)";
    gradientSky.state = skyState;
    gradientSky.renderQueue = RENDER_QUEUE_BACKGROUND;
    gradientSky.properties
        = { ColorProperty("_SkyColor", { 0.25f, 0.45f, 0.85f, 1 }), ColorProperty("_HorizonColor", { 0.85f, 0.9f, 1, 1 }),
              ColorProperty("_GroundColor", { 0.35f, 0.3f, 0.28f, 1 }), FloatProperty("_Exponent", 0.6f) };
    ShaderRegistry::Register("Skybox/Gradient", gradientSky);

    ShaderSource panoramicSky;
    panoramicSky.vertex = SKY_VERTEX;
    // Longitude gives u and latitude gives v. Unrotated, +Z lands at u = 0.5, +X at 0.75, and
    // straight up at v = 1. _Rotation is in degrees; 90 moves +Z to u = 0.25. The clamp matters
    // because rounding in normalize can push y just past 1, where asin is undefined.
    panoramicSky.fragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Exposure;
uniform float _Rotation;
in vec3 v_direction;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(v_direction);
    float angle = radians(_Rotation);
    float x = direction.x * cos(angle) - direction.z * sin(angle);
    float z = direction.x * sin(angle) + direction.z * cos(angle);
    vec2 uv = vec2(0.5 + atan(x, z) / 6.2831853, 0.5 + asin(clamp(direction.y, -1.0, 1.0)) / 3.1415927);
    fragColor = vec4(texture(_MainTex, uv).rgb * _Tint.rgb * _Exposure, 1.0);
}
)";
    panoramicSky.state = skyState;
    panoramicSky.renderQueue = RENDER_QUEUE_BACKGROUND;
    // The fallback here is black, so a sky without a panorama is dark instead of a full white
    // glare.
    panoramicSky.properties
        = { TextureProperty("_MainTex", "black"), ColorProperty("_Tint"), FloatProperty("_Exposure", 1), FloatProperty("_Rotation", 0) };
    ShaderRegistry::Register("Skybox/Panoramic", panoramicSky);

    ShaderSource blit;
    blit.vertex = BLIT_VERTEX;
    blit.fragment = R"(
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";
    blit.state = BlitState();
    blit.properties = { TextureProperty("_MainTex") };
    ShaderRegistry::Register("Hidden/Blit", blit);

    ShaderSource blitColor;
    blitColor.vertex = BLIT_VERTEX;
    blitColor.fragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Color; }
)";
    blitColor.state = BlitState();
    blitColor.properties = { TextureProperty("_MainTex"), ColorProperty("_Color") };
    ShaderRegistry::Register("Hidden/BlitColor", blitColor);

    ParticleSystemRenderer::RegisterShaders();
}

} // namespace engine
