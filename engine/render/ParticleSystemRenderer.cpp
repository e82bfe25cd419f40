/*
 * Gathers the live particles of the ParticleSystem on the same object into one mesh of quads,
 * rebuilt at each CollectDraws, and hands it over as a single draw item. The corners are computed
 * in world space, so the item's matrix is left at its default. The item uses the renderer's shared
 * material if there is one, and otherwise one of two materials made on first need, chosen by the
 * system's blend mode. Those two refer by name to the shaders that RegisterShaders puts into the
 * registry.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The factor 2 pairs with the default tint of 0.5: 2 * 0.5 = 1 leaves the texture times the
// particle colour as it is, and a higher tint brightens it. Alpha is doubled too.
const char* PARTICLE_FRAGMENT = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = 2.0 * _TintColor * v_color * texture(_MainTex, v_uv); }
)";

// A round dot that fades to its edge, for systems without a texture of their own.
Texture2D& SoftDot()
{
    // Built on the first call and shared from then on by the particle systems that have no
    // texture.
    static std::unique_ptr<Texture2D> dot = [] {
        constexpr int size = 32;
        auto texture = std::make_unique<Texture2D>(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Maps pixel centres to the range -1 to 1: x = 0 gives about -0.97 and x = 31
                // about 0.97, so the dot sits in the middle of the texture.
                float dx = (x + 0.5f) / size * 2 - 1;
                float dy = (y + 0.5f) / size * 2 - 1;
                // The distance reaches about 1.37 in the corners, where the clamp keeps the fade
                // from going negative and squaring back to a visible alpha. Squaring makes the
                // edge softer: halfway out, alpha is 0.25 and not 0.5.
                float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                texture->SetPixel(x, y, Color32::FromColor({ 1, 1, 1, fade * fade }));
            }
        }
        texture->Apply();
        return texture;
    }();
    return *dot;
}

} // namespace

ParticleSystemRenderer::ParticleSystemRenderer()
    : _mesh(std::make_unique<Mesh>("Particles"))
{
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::RegisterShaders()
{
    for (auto [name, blend] :
        { std::pair { "Particles/Additive", BlendMode::Additive }, std::pair { "Particles/Alpha Blended", BlendMode::Alpha } }) {
        ShaderSource source;
        source.vertex = BuiltinShaders::FoggedVertex();
        source.fragment = PARTICLE_FRAGMENT;
        source.state.blend = blend;
        // Particles overlap and fade out, so writing depth would let the nearly clear rim of one
        // hide others drawn later behind it.
        source.state.depthWrite = false;
        // The quads wind counter-clockwise on screen, which the pipeline treats as the back side,
        // so back-face culling would drop them.
        source.state.cull = CullMode::Off;
        source.renderQueue = RENDER_QUEUE_TRANSPARENT;
        source.properties = { { "_MainTex", ShaderPropertyType::Texture, glm::vec4(0), "white" },
            { "_TintColor", ShaderPropertyType::Color, glm::vec4(0.5f), "white" } };
        ShaderRegistry::Register(name, source);
    }
}

ParticleSystem* ParticleSystemRenderer::System() const { return gameObject().GetComponent<ParticleSystem>(); }

// The material is kept per blend mode, but its texture and tint are written again at each call, so
// changes to the system's look show up in the next draw. The renderer keeps ownership of the
// returned material.
Material& ParticleSystemRenderer::MaterialFor(const ParticleSystem& system)
{
    const ParticleMaterial& look = system.material();
    bool additive = look.blend == ParticleBlend::Additive;
    auto& slot = additive ? _additive : _alphaBlended;
    if (!slot)
        slot = std::make_unique<Material>(additive ? "Particles/Additive" : "Particles/Alpha Blended");
    Texture2D* texture = look.texture.empty() ? nullptr : Texture2D::Load(look.texture);
    slot->SetTexture("_MainTex", texture ? texture : &SoftDot());
    slot->SetColor("_TintColor", look.tintColor);
    return *slot;
}

Bounds ParticleSystemRenderer::bounds() const
{
    ParticleSystem* system = System();
    std::vector<LiveParticle> particles;
    if (system)
        system->GetLiveParticles(particles);
    // Without a system or live particles the box shrinks to a point at the object's position;
    // front() below needs at least one particle.
    if (particles.empty())
        return Bounds(transform().position(), glm::vec3(0));
    // Starting from a particle and not from zero keeps the world origin out of the box.
    glm::vec3 low(particles.front().position);
    glm::vec3 high(low);
    for (const auto& particle : particles) {
        low = glm::min(low, particle.position - glm::vec3(particle.size * 0.5f));
        high = glm::max(high, particle.position + glm::vec3(particle.size * 0.5f));
    }
    return Bounds((low + high) * 0.5f, high - low);
}

void ParticleSystemRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& draws)
{
    ParticleSystem* system = System();
    if (!system)
        return;
    std::vector<LiveParticle> particles;
    system->GetLiveParticles(particles);
    if (particles.empty())
        return;

    // Squares in world space, turned to the camera.
    glm::vec3 right = camera.transform().right();
    glm::vec3 up = camera.transform().up();
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(particles.size() * 4);
    for (const auto& particle : particles) {
        // Index of this particle's first corner: the third particle starts at 8 and gets the
        // triangles 8, 9, 10 and 8, 10, 11.
        auto base = static_cast<std::uint32_t>(positions.size());
        glm::vec3 halfRight = right * (particle.size * 0.5f);
        glm::vec3 halfUp = up * (particle.size * 0.5f);
        positions.insert(positions.end(),
            { particle.position - halfRight - halfUp, particle.position + halfRight - halfUp, particle.position + halfRight + halfUp,
                particle.position - halfRight + halfUp });
        colors.insert(colors.end(), 4, particle.color);
        uvs.insert(uvs.end(), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
        indices.insert(indices.end(), { base, base + 1, base + 2, base, base + 2, base + 3 });
    }
    // The one mesh is overwritten at each call, so an item from here must be drawn before the next
    // camera collects. RenderCamera does both in turn.
    _mesh->Clear();
    _mesh->SetVertices(std::move(positions));
    _mesh->SetColors(std::move(colors));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetTriangles(std::move(indices));
    // The pipeline sorts by the centre of these bounds, so the whole cloud takes one place among
    // the transparent draws.
    _mesh->RecalculateBounds();

    DrawItem item;
    item.mesh = _mesh.get();
    // A shared material replaces the system's texture, tint and blending altogether.
    item.material = sharedMaterial() ? sharedMaterial() : &MaterialFor(*system);
    item.sortingOrder = sortingOrder();
    draws.push_back(item);
}

} // namespace engine
