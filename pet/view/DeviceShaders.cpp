/*
 * Supplies the GLSL and the property defaults of the two device shaders and hands out the
 * drop-shadow material. Register describes both shaders to the registry, guarded by a flag that
 * lives in per-run state next to the installed shadow material. DeviceShadowMaterial calls
 * Register itself, so its callers need not do so first.
 */
#include "pet/view/DeviceShaders.h"

#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderRegistry.h"

namespace {

// Kept per run, so a new run starts unregistered and with no installed shadow material.
struct State {
    bool registered = false;
    engine::Ref<engine::Material> shadowMaterial;
};

State& Current()
{
    static engine::RunLocal<State> state;
    return *state;
}

// The lit vertex stage with the second UV set passed on for the poop mask.
const char* const SKIN_VERTEX = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
out vec3 v_normal;
out float v_depth;
void main() {
    vec4 world = ZfObjectToWorld(a_position);
    gl_Position = zf_MatrixVP * world;
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_uv2 = a_uv2;
    v_color = a_color;
    v_normal = ZfWorldNormal(a_normal);
    v_depth = ZfViewDepth(world);
}
)";

// A mask value below the threshold is poop; the narrow ramp keeps the splat edges from stair-stepping.
const char* const SKIN_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _PoopTexture;
uniform float _PoopThresshold;
uniform vec4 _PoopColor;
in vec2 v_uv;
in vec2 v_uv2;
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
    float mask = texture(_PoopTexture, v_uv2).r;
    float poop = 1.0 - smoothstep(_PoopThresshold - 0.04, _PoopThresshold + 0.04, mask);
    albedo.rgb = mix(albedo.rgb, _PoopColor.rgb, poop * _PoopColor.a);
    vec3 lit = albedo.rgb * ZfLighting(v_normal);
    fragColor = vec4(ZfApplyFog(lit, v_depth), albedo.a);
}
)";

// Unlit and without fog: the colour goes out as it is, and its alpha sets how much shows through
// under the alpha blend chosen in Register.
const char* const SHADOW_FRAGMENT = R"(
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

const char* const SHADOW_VERTEX = R"(
void main() { gl_Position = ZfObjectToClip(a_position); }
)";

// "white" is the texture a material gets when it sets none.
engine::ShaderProperty Texture(const char* name) { return { name, engine::ShaderPropertyType::Texture, glm::vec4(0), "white" }; }
engine::ShaderProperty Color(const char* name, glm::vec4 value) { return { name, engine::ShaderPropertyType::Color, value, "white" }; }
engine::ShaderProperty Float(const char* name, float value)
{
    return { name, engine::ShaderPropertyType::Float, glm::vec4(value, 0, 0, 0), "white" };
}

} // namespace

void DeviceShaders::Register()
{
    State& state = Current();
    if (state.registered)
        return;
    state.registered = true;

    engine::ShaderSource skin;
    skin.vertex = SKIN_VERTEX;
    skin.fragment = SKIN_FRAGMENT;
    // These names must match the uniforms letter for letter, "_PoopThresshold" included. With the
    // default white mask and threshold 0.5, smoothstep(0.46, 0.54, 1) is 1, so the poop share is 0
    // and the body shows its plain colour.
    skin.properties = { Texture("_MainTex"), Color("_Color", glm::vec4(1)), Texture("_PoopTexture"), Float("_PoopThresshold", 0.5f),
        Color("_PoopColor", POOP_COLOR) };
    engine::ShaderRegistry::Register(SKIN, skin);

    engine::ShaderSource shadow;
    shadow.vertex = SHADOW_VERTEX;
    shadow.fragment = SHADOW_FRAGMENT;
    shadow.state.blend = engine::BlendMode::Alpha;
    // Ten places ahead of the transparent queue, so the shadow is drawn before see-through things
    // at that queue and they blend over it.
    shadow.renderQueue = engine::RENDER_QUEUE_TRANSPARENT - 10;
    shadow.properties = { Color("_Color", { 0, 0, 0, 0.3f }) };
    engine::ShaderRegistry::Register(SHADOW, shadow);
}

engine::Material* DeviceShaders::DeviceShadowMaterial()
{
    // Registered first, so that the shader names exist by the time the asset is loaded.
    Register();
    if (engine::Material* installed = Current().shadowMaterial.Get())
        return installed;
    return engine::Material::Load(SHADOW_MATERIAL_PATH);
}

void DeviceShaders::SetDeviceShadowMaterial(engine::Material* material)
{
    Current().shadowMaterial = engine::Ref<engine::Material>(material);
}
