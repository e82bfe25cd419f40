/*
 * Holds the GLSL of the recolouring sprite shader and registers it under RECOLOR with its blend
 * state and property defaults. The vertex stage passes on the tiled UV and vertex colour, and the
 * fragment stage mixes the three mask colours.
 */
#include "world/avatar/AvatarShaders.h"

#include "engine/render/ShaderRegistry.h"

namespace {

const char* const RECOLOR_VERTEX = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = ZfObjectToClip(a_position);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
}
)";

// An edge pixel with mask (0.5, 0.5, 0) takes half of _R plus half of _G, so soft borders blend;
// min caps overlapping masks at 1.
const char* const RECOLOR_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _R;
uniform vec4 _G;
uniform vec4 _B;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 mask = texture(_MainTex, v_uv);
    vec3 rgb = min(mask.r * _R.rgb + mask.g * _G.rgb + mask.b * _B.rgb, vec3(1.0));
    fragColor = vec4(rgb, mask.a) * _Color * v_color;
}
)";

engine::ShaderProperty Color(const char* name, glm::vec4 value) { return { name, engine::ShaderPropertyType::Color, value, "white" }; }

} // namespace

void AvatarShaders::Register()
{
    // The shader registry outlives runs: once per process.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    engine::ShaderSource recolor;
    recolor.vertex = RECOLOR_VERTEX;
    recolor.fragment = RECOLOR_FRAGMENT;
    recolor.state.blend = engine::BlendMode::Alpha;
    recolor.state.depthWrite = false;
    recolor.state.cull = engine::CullMode::Off;
    recolor.renderQueue = engine::RENDER_QUEUE_TRANSPARENT;
    // With these defaults the mix gives back the texture's own red, green and blue, so an
    // uncoloured material shows the raw mask.
    recolor.properties = { { "_MainTex", engine::ShaderPropertyType::Texture, glm::vec4(0), "white" }, Color("_Color", glm::vec4(1)),
        Color("_R", { 1, 0, 0, 1 }), Color("_G", { 0, 1, 0, 1 }), Color("_B", { 0, 0, 1, 1 }) };
    engine::ShaderRegistry::Register(RECOLOR, recolor);
}
