#include "screens/stars/StarsDissolveShader.h"

#include "engine/render/ShaderRegistry.h"

namespace {

const char* const VERTEX = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = zf_MatrixVP * ZfObjectToWorld(a_position);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
}
)";

// Each cell (one screen pixel of the image) gets a fixed threshold; it turns white once the value
// passes it, so the cover grows pixel by pixel and is whole at 1.
const char* const FRAGMENT = R"(
uniform float _Value;
uniform float _Cells;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec2 cell = floor(v_uv * _Cells);
    float threshold = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    float covered = _Value >= 1.0 ? 1.0 : (threshold < _Value ? 1.0 : 0.0);
    fragColor = vec4(v_color.rgb, v_color.a * covered);
}
)";

} // namespace

void StarsDissolveShader::Register()
{
    if (engine::ShaderRegistry::Contains(NAME))
        return;
    engine::ShaderSource source;
    source.vertex = VERTEX;
    source.fragment = FRAGMENT;
    source.state.blend = engine::BlendMode::Alpha;
    source.state.depthWrite = false;
    source.state.depthTest = engine::CompareFunction::LessEqual;
    source.state.cull = engine::CullMode::Off;
    source.renderQueue = engine::RENDER_QUEUE_TRANSPARENT;
    source.properties = {
        { "_MainTex", engine::ShaderPropertyType::Texture, glm::vec4(0), "white" },
        { "_Value", engine::ShaderPropertyType::Float, glm::vec4(0), "white" },
        { "_Cells", engine::ShaderPropertyType::Float, glm::vec4(36, 0, 0, 0), "white" },
    };
    engine::ShaderRegistry::Register(NAME, source);
}
