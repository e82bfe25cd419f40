/*
 * Holds the GLSL text of the bubble shader and hands it to the shader registry together with its
 * blend state and property defaults. Register keeps a flag so that later calls return without
 * registering again.
 */
#include "pet/poop/PoopShaders.h"

#include "engine/core/RunLocal.h"
#include "engine/render/ShaderRegistry.h"

namespace {

bool& Registered()
{
    static engine::RunLocal<bool> registered;
    return *registered;
}

// Scales the vertices about the object's origin, up to 1.35 times at a _PopValue of 1. The text
// uses a_position, a_uv0, a_normal and the Zf helpers without declaring them, so it compiles only
// behind a prelude that does.
const char* const BUBBLE_VERTEX = R"(
uniform vec4 _MainTex_ST;
uniform float _PopValue;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_toCamera;
out float v_depth;
void main() {
    vec4 world = ZfObjectToWorld(a_position * (1.0 + 0.35 * _PopValue));
    gl_Position = zf_MatrixVP * world;
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_normal = ZfWorldNormal(a_normal);
    v_toCamera = zf_CameraPosition - world.xyz;
    v_depth = ZfViewDepth(world);
}
)";

// A film seen edge-on is thicker than one seen face-on: the rim shows, the middle stays clear.
const char* const BUBBLE_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _PopValue;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_toCamera;
in float v_depth;
out vec4 fragColor;
void main() {
    float facing = abs(dot(normalize(v_normal), normalize(v_toCamera)));
    float rim = (1.0 - facing) * (1.0 - facing);
    vec4 film = texture(_MainTex, v_uv);
    vec3 color = mix(_Color.rgb, _RimColor.rgb, rim) * film.rgb;
    float alpha = clamp(_Color.a * film.a + rim * _RimColor.a, 0.0, 1.0) * (1.0 - clamp(_PopValue, 0.0, 1.0));
    fragColor = vec4(ZfApplyFog(color, v_depth), alpha);
}
)";

} // namespace

void PoopShaders::Register()
{
    bool& registered = Registered();
    if (registered)
        return;
    registered = true;

    engine::ShaderSource bubble;
    bubble.vertex = BUBBLE_VERTEX;
    bubble.fragment = BUBBLE_FRAGMENT;
    bubble.state.blend = engine::BlendMode::Alpha;
    // A see-through surface must not write depth, or it would hide things behind it that are drawn
    // later.
    bubble.state.depthWrite = false;
    bubble.renderQueue = engine::RENDER_QUEUE_TRANSPARENT;
    // The names must match the uniforms in the shader text. With these defaults and a white
    // texture, alpha is 0.2 face-on and 0.9 edge-on, and a _PopValue of 0.5 halves both.
    bubble.properties = {
        { "_MainTex", engine::ShaderPropertyType::Texture, glm::vec4(0), "white" },
        { "_Color", engine::ShaderPropertyType::Color, glm::vec4(0.85f, 0.95f, 1.f, 0.2f), "white" },
        { "_RimColor", engine::ShaderPropertyType::Color, glm::vec4(1.f, 1.f, 1.f, 0.7f), "white" },
        { "_PopValue", engine::ShaderPropertyType::Float, glm::vec4(0), "white" },
    };
    engine::ShaderRegistry::Register(BUBBLE, bubble);
}
