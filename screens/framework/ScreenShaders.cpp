/*
 * Builds the GLSL text, property defaults and render state of three shaders and hands each to the
 * shader registry. The screen shader reduces the rendered picture to its lightness, mixes the
 * skin's two colours by it and lays the mask on top. The two image effects share a blit vertex
 * stage and a full-screen state and differ in their fragment code. Property names have to match
 * the uniforms in the GLSL strings letter for letter, so a rename must be made in both places.
 */
#include "screens/framework/ScreenShaders.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderRegistry.h"

namespace {

using engine::ShaderProperty;
using engine::ShaderPropertyType;

ShaderProperty Color(const char* name, glm::vec4 value) { return { name, ShaderPropertyType::Color, value, "white" }; }
// The number travels in the x component with the rest zero, so 0.5 is stored as (0.5, 0, 0, 0).
ShaderProperty Float(const char* name, float value) { return { name, ShaderPropertyType::Float, glm::vec4(value, 0, 0, 0), "white" }; }
ShaderProperty Vector(const char* name, glm::vec4 value) { return { name, ShaderPropertyType::Vector, value, "white" }; }
ShaderProperty Texture(const char* name, const char* fallback) { return { name, ShaderPropertyType::Texture, glm::vec4(0), fallback }; }

// The depth test passes for every pixel and nothing is written back, so the quad covers its target
// whatever the depth buffer holds. With culling off, the quad's winding does not matter.
engine::RenderState FullScreenPass()
{
    engine::RenderState state;
    state.depthTest = engine::CompareFunction::Always;
    state.depthWrite = false;
    state.cull = engine::CullMode::Off;
    return state;
}

// The screens draw dark ink on the camera's white: the lightness of the rendered picture picks
// between the two colours of the skin, so every screen is two-coloured whatever its sprites are.
const char* const SCREEN_VERTEX = R"(
uniform vec4 _MainTex_ST;
uniform vec4 _PoopTexture_ST;
out vec2 v_uv;
out vec2 v_poopUv;
out float v_depth;
void main() {
    vec4 world = ZfObjectToWorld(a_position);
    gl_Position = zf_MatrixVP * world;
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    // The mask covers the whole device body, so the screen reads it where the body does.
    v_poopUv = a_uv2 * _PoopTexture_ST.xy + _PoopTexture_ST.zw;
    v_depth = ZfViewDepth(world);
}
)";

// The three lightness weights add up to 1, so white gives ink 0 and the plain background colour,
// while black gives ink 1 and the full pixel colour. With the threshold at 0.5, a mask value of
// 0.46 or less is fully covered, 0.48 is half covered and 0.5 or more shows no poop.
const char* const SCREEN_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform sampler2D _PoopTexture;
uniform vec4 _PixelColor;
uniform vec4 _BackgroundColor;
uniform vec4 _PoopColor;
uniform float _PoopThresshold;
in vec2 v_uv;
in vec2 v_poopUv;
in float v_depth;
out vec4 fragColor;
void main() {
    vec3 screen = texture(_MainTex, v_uv).rgb;
    float ink = clamp(1.0 - dot(screen, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    vec3 color = mix(_BackgroundColor.rgb, _PixelColor.rgb, ink);
    // The mask is white where the device is clean; poop lies where it falls below the threshold,
    // which wobbles up to its rest value after a splat.
    float clean = texture(_PoopTexture, v_poopUv).r;
    float poop = 1.0 - smoothstep(_PoopThresshold - 0.04, _PoopThresshold, clean);
    color = mix(color, _PoopColor.rgb, poop * _PoopColor.a);
    fragColor = vec4(ZfApplyFog(color, v_depth), 1.0);
}
)";

// The shadow of the ink falls one screen pixel down and to the right of it, onto the background.
const char* const DROP_SHADOW_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform float _Strength;
uniform vec4 _ShadowOffset;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 picture = texture(_MainTex, v_uv);
    vec3 caster = texture(_MainTex, v_uv - _ShadowOffset.xy).rgb;
    float ink = clamp(1.0 - dot(caster, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    fragColor = vec4(picture.rgb * (1.0 - _Strength * ink), picture.a);
}
)";

// Each frame keeps part of the frames before it, as a slow LCD does.
const char* const MOTION_BLUR_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform sampler2D _History;
uniform float _BlurAmount;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 current = texture(_MainTex, v_uv);
    vec4 previous = texture(_History, v_uv);
    fragColor = mix(current, previous, clamp(_BlurAmount, 0.0, 0.95));
}
)";

} // namespace

void ScreenShaders::Register()
{
    engine::ShaderSource screen;
    screen.vertex = SCREEN_VERTEX;
    screen.fragment = SCREEN_FRAGMENT;
    screen.properties = {
        Texture("_MainTex", "white"),
        Color("_PixelColor", { 75 / 255.f, 69 / 255.f, 53 / 255.f, 1 }),
        Color("_BackgroundColor", { 187 / 255.f, 178 / 255.f, 151 / 255.f, 1 }),
        Color("_PoopColor", { 0.33f, 0.22f, 0.12f, 1 }),
        Float("_PoopThresshold", 0.5f),
        Texture("_PoopTexture", "white"),
    };
    engine::ShaderRegistry::Register(SCREEN, screen);

    // The fragment subtracts the offset, so (1/64, -1/64) looks up the caster to the left and
    // above, which puts its shadow to the right and below. At strength 0.175, white under full ink
    // darkens to 0.825.
    engine::ShaderSource dropShadow;
    dropShadow.vertex = engine::BuiltinShaders::BlitVertex();
    dropShadow.fragment = DROP_SHADOW_FRAGMENT;
    dropShadow.state = FullScreenPass();
    // One screen pixel: the screens lay out 64 units over the texture.
    dropShadow.properties
        = { Texture("_MainTex", "white"), Float("_Strength", 0.175f), Vector("_ShadowOffset", { 1 / 64.f, -1 / 64.f, 0, 0 }) };
    engine::ShaderRegistry::Register(DROP_SHADOW, dropShadow);

    // At 0.4 a frame is 60% new picture and 40% history. The shader's cap of 0.95 leaves the new
    // picture at least 5%, so the screen cannot freeze on its history.
    engine::ShaderSource motionBlur;
    motionBlur.vertex = engine::BuiltinShaders::BlitVertex();
    motionBlur.fragment = MOTION_BLUR_FRAGMENT;
    motionBlur.state = FullScreenPass();
    motionBlur.properties = { Texture("_MainTex", "white"), Texture("_History", "white"), Float("_BlurAmount", 0.4f) };
    engine::ShaderRegistry::Register(MOTION_BLUR, motionBlur);
}
