/*
 * Draws what a camera sees through OpenGL. RenderCamera collects the visible draw items, sorts
 * them, and draws them with the sky into a tile of a shared page or into a target of their own,
 * then runs the image effects. BeginPass fills the values a whole pass shares and gives it a new
 * serial, by which Draw knows which programs still need them. A cache mirrors the GL state to skip
 * repeated calls, so GL changes made around it must be followed by clearing its valid flag or by
 * InvalidateState. These variables are shared without locks, so calls must not overlap between
 * threads.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/EngineUniforms.h"
#include "engine/render/GlBackend.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TriangleFacing.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Stands in for a camera target or bind target that is null. While this is null too, such cameras
// draw nothing.
RenderTexture* screenTarget = nullptr;
std::uint64_t drawCalls = 0;
// A switch for comparisons, so it belongs to the run that flips it.
RunLocal<bool> skipBackFaces { true };

// Values of the engine's zf_ uniforms for the pass being drawn.
struct PassUniforms {
    glm::mat4 view { 1 };
    glm::mat4 projection { 1 };
    glm::mat4 viewProjection { 1 };
    glm::vec3 cameraPosition { 0 };
    glm::vec4 ambient { 0 };
    glm::vec4 lightDirection { 0 };
    glm::vec4 lightColor { 0 };
    glm::vec4 fogColor { 0 };
    glm::vec4 fogParams { 0 };
    glm::vec4 time { 0 };
    glm::vec4 screen { 1 };
    std::uint64_t serial = 0;
};

// What GL was last told. Clearing `valid` forces only the render state to be sent again; the
// program, material and normal matrix are still taken as current until InvalidateState resets the
// whole struct.
struct StateCache {
    bool valid = false;
    RenderState state;
    GLuint program = 0;
    const Material* material = nullptr;
    std::uint64_t materialVersion = 0;
    const Texture* mainTexture = nullptr;
    std::uint64_t passSerial = 0;
    bool mirrored = false;
    // The normal matrix of the last world matrix drawn: the sub-meshes of one renderer, drawn one
    // after the other, share it.
    bool normalKnown = false;
    glm::mat4 normalOf { 1 };
    glm::mat3 normalMatrix { 1 };
};

PassUniforms pass;
StateCache cache;
// While drawing into a tile of a shared page: the tile, which nothing may draw outside of.
bool tileScissor = false;
// Left, bottom, width and height in framebuffer pixels, as glScissor takes them.
glm::ivec4 tileRect { 0 };
// Starts at 1 so that 0 can mean a program that has not yet received any pass.
std::uint64_t nextPassSerial = 1;
// Which pass each program last received its pass uniforms for.
std::vector<std::pair<GLuint, std::uint64_t>> programPasses;

// Under identity matrices the corners at -1 and 1 are clip coordinates, so the quad fills the
// viewport. It winds counter-clockwise, the back side here, so a shader that culls back faces
// would drop it. The mesh is never freed, so its destructor does not run at exit, when the GL
// context may be gone.
Mesh& FullScreenQuad()
{
    static auto* quad = [] {
        auto* mesh = new Mesh("FullScreenQuad");
        mesh->SetVertices({ { -1, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 }, { -1, 1, 0 } });
        mesh->SetUVs(0, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
        mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 });
        return mesh;
    }();
    return *quad;
}

Mesh& SkyCube()
{
    static auto* cube = MeshBuilder::Box({ 2, 2, 2 }).release();
    return *cube;
}

GLenum CompareToGl(CompareFunction function)
{
    switch (function) {
    case CompareFunction::Always: return GL_ALWAYS;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    }
    return GL_LEQUAL;
}

// Sends only the settings that differ from the cached ones, or all of them when the cache is not
// valid. The cache takes over the new state at the end, so a setting changed here without a
// matching comparison would go stale.
void ApplyRenderState(const RenderState& state)
{
    const bool force = !cache.valid;
    if (force || state.blend != cache.state.blend) {
        switch (state.blend) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that the target gathers coverage: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75, while the colour factors would leave it at 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        }
    }
    if (force || state.depthWrite != cache.state.depthWrite)
        glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (force || state.depthTest != cache.state.depthTest) {
        if (state.depthTest == CompareFunction::Always) {
            // With the depth test disabled GL writes no depth either, whatever depthWrite says.
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(CompareToGl(state.depthTest));
        }
    }
    if (force || state.cull != cache.state.cull) {
        if (state.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (force) {
        // Front faces run clockwise on screen (left-handed world, see Mesh).
        glFrontFace(GL_CW);
        cache.mirrored = false;
        // The scissor and colour mask are not part of RenderState, so they are sent only on this
        // forced path. Whoever changes tileScissor or tileRect must also clear cache.valid, as
        // RenderCamera does.
        if (tileScissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(tileRect.x, tileRect.y, tileRect.z, tileRect.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    cache.state = state;
    cache.valid = true;
}

// Writes into the program in use, so Draw calls glUseProgram first. The object's own matrices
// change with each item and are left to Draw.
void SetPassUniforms(const Shader& shader)
{
    for (const auto& uniform : shader.uniforms()) {
        switch (uniform.engineSlot) {
        case shader::MatrixV: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(pass.view)); break;
        case shader::MatrixP: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(pass.projection)); break;
        case shader::MatrixVP: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(pass.viewProjection)); break;
        case shader::CameraPosition: glUniform3fv(uniform.location, 1, glm::value_ptr(pass.cameraPosition)); break;
        case shader::AmbientColor: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.ambient)); break;
        case shader::LightDirection: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.lightDirection)); break;
        case shader::LightColor: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.lightColor)); break;
        case shader::FogColor: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.fogColor)); break;
        case shader::FogParams: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.fogParams)); break;
        case shader::Time: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.time)); break;
        case shader::ScreenParams: glUniform4fv(uniform.location, 1, glm::value_ptr(pass.screen)); break;
        default: break;
        }
    }
}

// Any default other than "black", and a missing property as well, gives white, which leaves a
// colour unchanged when multiplied with it.
Texture* DefaultTexture(const ShaderProperty* property)
{
    if (property && property->defaultTexture == "black")
        return &Texture2D::Black();
    return &Texture2D::White();
}

void BindTexture(int unit, Texture* texture)
{
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GLuint name = texture ? texture->PrepareForSampling() : 0;
    // Selected again in case PrepareForSampling switches units while it readies the texture; the
    // bind below would then land on the wrong one.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, name);
}

void SetMaterialUniforms(const Shader& shader, const Material& material, Texture* mainTexture)
{
    const std::vector<Shader::Uniform>& uniforms = shader.uniforms();
    // Runs parallel to the uniforms: entry i belongs to uniform i, and is null where the material
    // has no value.
    const std::vector<const Material::Value*>& values = material.ValuesFor(shader);
    for (std::size_t i = 0; i < uniforms.size(); ++i) {
        const Shader::Uniform& uniform = uniforms[i];
        if (uniform.engineSlot >= 0)
            continue;
        const Material::Value* value = values[i];
        if (!uniform.transformOf.empty()) {
            // Packed as scale in xy and offset in zw. Without a value, (1, 1, 0, 0) leaves the
            // texture coordinates as they are.
            glm::vec4 transform = value ? glm::vec4(value->scale, value->offset) : glm::vec4(1, 1, 0, 0);
            glUniform4fv(uniform.location, 1, glm::value_ptr(transform));
            continue;
        }
        const ShaderProperty* property = uniform.property;
        if (uniform.textureUnit >= 0) {
            Texture* texture = nullptr;
            // The item's own texture wins over the material's, and the property's default comes
            // last. MainTextureFor follows the same order and has to stay in step with this.
            if (mainTexture && uniform.mainTexture)
                texture = mainTexture;
            else if (value && value->type == ShaderPropertyType::Texture)
                texture = value->texture.Get();
            BindTexture(uniform.textureUnit, texture ? texture : DefaultTexture(property));
            continue;
        }
        // A property the material does not set falls back to the shader's declared default, and to
        // zero if nothing is declared. Smaller uniform types take the leading components.
        glm::vec4 vector = value ? value->vector : (property ? property->defaultValue : glm::vec4(0));
        switch (uniform.glType) {
        case GL_FLOAT: glUniform1f(uniform.location, vector.x); break;
        case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, glm::value_ptr(vector)); break;
        case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, glm::value_ptr(vector)); break;
        case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, glm::value_ptr(vector)); break;
        case GL_INT: glUniform1i(uniform.location, static_cast<int>(vector.x)); break;
        default: break;
        }
    }
}

// The texture a draw samples as "_MainTex".
Texture* MainTextureFor(const DrawItem& item, const Shader& shader)
{
    if (item.mainTexture)
        return item.mainTexture;
    const Material::Value* value = item.material->FindValue("_MainTex");
    if (value && value->type == ShaderPropertyType::Texture)
        if (Texture* texture = value->texture.Get())
            return texture;
    return DefaultTexture(shader.FindProperty("_MainTex"));
}

// Picks the shader variant for a draw, limited to the keywords the shader declares in its mask, so
// that a shader without fog does not get a variant per fog mode.
std::uint32_t KeywordsFor(const DrawItem& item, const Shader& shader)
{
    const std::uint32_t mask = shader.keywordMask();
    std::uint32_t keywords = 0;
    if (mask & Shader::FogModeMask)
        keywords |= static_cast<std::uint32_t>(pass.fogParams.x + 0.5f) & Shader::FogModeMask;
    // Compares addresses, so only the shared white texture counts; another texture that happens to
    // be all white does not.
    if ((mask & Shader::WhiteMainTexture) && MainTextureFor(item, shader) == &Texture2D::White())
        keywords |= Shader::WhiteMainTexture;
    return keywords;
}

// Draws one item with the pass uniforms already filled in.
void Draw(const DrawItem& item)
{
    Shader* shader = &item.material->shader();
    // If the wanted variant can't be prepared, the item is drawn with the error shader and the
    // same material. If that fails as well, the item is skipped and not counted.
    if (!shader->Prepare(KeywordsFor(item, *shader))) {
        shader = &ShaderRegistry::ErrorShader();
        if (!shader->Prepare())
            return;
    }
    if (!item.mesh->BindForDraw())
        return;
    ApplyRenderState(shader->source().state);
    // A mirroring matrix turns every triangle's screen winding around; keep its outside in front.
    const bool mirrored = glm::determinant(glm::mat3(item.objectToWorld)) < 0;
    // A scale of (-1, 1, 1) has determinant -1 and flips the winding; (-1, -1, 1) has +1 and does
    // not. This has to follow ApplyRenderState, which goes back to clockwise whenever it sends
    // everything anew.
    if (mirrored != cache.mirrored) {
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        cache.mirrored = mirrored;
    }
    const GLuint program = shader->program();
    if (cache.program != program) {
        glUseProgram(program);
        cache.program = program;
        // Uniform values belong to a program. The cached material was written into the previous
        // one, so it says nothing about this one.
        cache.material = nullptr;
    }
    auto found = std::find_if(programPasses.begin(), programPasses.end(), [&](const auto& entry) { return entry.first == program; });
    if (found == programPasses.end()) {
        // Serial 0 matches no pass, so the test below fills the program on its first use.
        programPasses.emplace_back(program, 0);
        found = programPasses.end() - 1;
    }
    // Each program keeps its uniform values while others are in use, so one upload per pass is
    // enough: drawing with A, B and A again in one pass uploads twice, not three times.
    if (found->second != pass.serial) {
        SetPassUniforms(*shader);
        found->second = pass.serial;
        cache.material = nullptr;
    }
    // The version catches a material edited in place, whose address stays the same. The pass
    // serial makes the first draw of a pass bind its textures again, as the texture units may hold
    // others by then.
    if (cache.material != item.material || cache.materialVersion != item.material->version() || cache.mainTexture != item.mainTexture
        || cache.passSerial != pass.serial) {
        SetMaterialUniforms(*shader, *item.material, item.mainTexture);
        cache.material = item.material;
        cache.materialVersion = item.material->version();
        cache.mainTexture = item.mainTexture;
        cache.passSerial = pass.serial;
    }
    for (const auto& uniform : shader->uniforms()) {
        if (uniform.engineSlot == shader::ObjectToWorld) {
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
        } else if (uniform.engineSlot == shader::NormalMatrix) {
            // The inverse transpose keeps normals at right angles to the surface under uneven
            // scale: a scale of (2, 1, 1) gives (0.5, 1, 1). Only the calculation is saved by the
            // cache; the uniform is sent for each item.
            if (!cache.normalKnown || cache.normalOf != item.objectToWorld) {
                cache.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.objectToWorld)));
                cache.normalOf = item.objectToWorld;
                cache.normalKnown = true;
            }
            glUniformMatrix3fv(uniform.location, 1, GL_FALSE, glm::value_ptr(cache.normalMatrix));
        }
    }
    const CullMode cull = shader->source().state.cull;
    if (*skipBackFaces && cull != CullMode::Off) {
        // Counter-clockwise triangles are culled when front faces run clockwise (unmirrored) and
        // back faces are culled, or when both are turned around.
        const float culledSign = mirrored == (cull == CullMode::Front) ? 1.0f : -1.0f;
        // The facing test works in clip space, so it needs the full product of matrices.
        // Unmirrored with Back or mirrored with Front gives +1, the other two cases -1.
        item.mesh->DrawSubMeshFacing(item.subMesh, facing::ClipCofactors(pass.viewProjection * item.objectToWorld), culledSign);
    } else {
        item.mesh->DrawSubMesh(item.subMesh);
    }
    ++drawCalls;
}

// Takes a snapshot of the camera, light, fog and time for the draws that follow. It replaces the
// pass in progress, so a caller that starts another pass in between must begin its own again. Both
// sides of the target size must be above zero because they are divided by.
void BeginPass(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& cameraPosition, glm::ivec2 targetSize)
{
    pass.view = view;
    pass.projection = projection;
    pass.viewProjection = projection * view;
    pass.cameraPosition = cameraPosition;
    pass.ambient = RenderSettings::ambientLight();
    if (Light* light = Light::Main(); light && light->gameObject().activeInHierarchy()) {
        // Points towards the light, the reverse of the way it shines. With no active light both
        // vectors are zeroed, so nothing lingers from an earlier pass.
        pass.lightDirection = glm::vec4(-light->transform().forward(), 1);
        pass.lightColor = light->color() * light->intensity();
    } else {
        pass.lightDirection = glm::vec4(0);
        pass.lightColor = glm::vec4(0);
    }
    pass.fogColor = RenderSettings::fogColor();
    // Holds mode, density, start and end. All zero means no fog, which is what KeywordsFor reads
    // from x.
    pass.fogParams = RenderSettings::fog() ? glm::vec4(static_cast<float>(RenderSettings::fogMode()), RenderSettings::fogDensity(),
                                                 RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance())
                                           : glm::vec4(0);
    float seconds = static_cast<float>(Time::TimeSinceStart());
    // After 40 seconds this holds 2, 40, 80 and 120.
    pass.time = glm::vec4(seconds / 20, seconds, seconds * 2, seconds * 3);
    // A target of 800 by 600 gives 800, 600, 0.00125 and about 0.00167.
    pass.screen = glm::vec4(targetSize.x, targetSize.y, 1.0f / targetSize.x, 1.0f / targetSize.y);
    // Comes after the values are filled. The new serial is what makes Draw upload them, so a later
    // change to `pass` would not reach programs already filled.
    pass.serial = nextPassSerial++;
}

// Whether a box lies wholly beyond one of the clip planes. Over the box, a clip-space sum such as
// x + w is largest at the corner its coefficients point to: the centre's value plus the extents
// weighted by the coefficients' sizes. That is the test of all eight corners without transforming them.
bool IsOutsideFrustum(const Bounds& bounds, const glm::mat4& viewProjection)
{
    const glm::vec4 centre = viewProjection * glm::vec4(bounds.center, 1);
    for (int axis = 0; axis < 3; ++axis) {
        float reachBelow = 0; // of x + w
        float reachAbove = 0; // of x - w
        for (int input = 0; input < 3; ++input) {
            // What one unit along this world axis adds to each clip coordinate.
            const glm::vec4& weights = viewProjection[input];
            reachBelow += std::abs(weights[axis] + weights.w) * bounds.extents[input];
            reachAbove += std::abs(weights[axis] - weights.w) * bounds.extents[input];
        }
        // With centre x = 3, w = 1 and a reach of 1, x - w is at least 3 - 1 - 1 = 1, so the box
        // is outside; a reach of 2.5 gives -0.5 and it stays. A box beyond a frustum corner but
        // not wholly past any single plane is kept too, which costs a draw but loses nothing
        // visible.
        if (centre[axis] + centre.w + reachBelow < 0 || centre[axis] - centre.w - reachAbove > 0)
            return true;
    }
    return false;
}

void DrawSky(Material& sky)
{
    DrawItem item;
    item.mesh = &SkyCube();
    item.material = &sky;
    item.objectToWorld = glm::mat4(1);
    Draw(item);
}

// An enabled Skybox with a material on the camera goes before the one in the settings. If neither
// gives a material, no sky is drawn.
Material* SkyFor(const Camera& camera)
{
    if (auto* own = camera.GetComponent<Skybox>(); own && own->enabled() && own->material())
        return own->material();
    return RenderSettings::skybox();
}

// A draw's sort keys, read once.
struct Sorted {
    // Points into CameraDraws::items, so that list must not grow or move its elements while the
    // order is in use.
    const DrawItem* item;
    int queue;
    float distance;
    const Shader* shader;
    const Material* material;
    int sortingOrder;
};

// What a camera draws, in drawing order.
struct CameraDraws {
    std::vector<DrawItem> items;
    std::vector<Sorted> order;
};

// Draw lists handed from camera to camera, so that collecting draws allocates only when a list
// outgrows what an earlier camera needed (one list per camera being drawn at a time).
class KeptDraws {
public:
    // Takes over a spare list if there is one. A camera drawn while another is still being drawn
    // finds that one's list gone from the pool and gets another.
    KeptDraws()
    {
        if (!spare.empty()) {
            _draws = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~KeptDraws()
    {
        // Clearing keeps the allocated memory, which is what the next camera reuses, and drops the
        // pointers to meshes and materials of this one.
        _draws.items.clear();
        _draws.order.clear();
        spare.push_back(std::move(_draws));
    }
    KeptDraws(const KeptDraws&) = delete;
    KeptDraws& operator=(const KeptDraws&) = delete;

    CameraDraws& operator*() { return _draws; }

private:
    static inline std::vector<CameraDraws> spare;
    CameraDraws _draws;
};

// Fills the items first and the sort entries after, because the entries point into the finished
// item list. The layer test comes before the bounds, which can be costly: a particle renderer goes
// through its particles to get them.
void CollectDraws(Camera& camera, const glm::mat4& viewProjection, CameraDraws& draws)
{
    const std::uint32_t mask = camera.cullingMask();
    const std::vector<std::uint32_t>& layers = Renderer::ActiveRendererLayers();
    const std::vector<Renderer*>& renderers = Renderer::ActiveRenderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (!(layers[i] & mask))
            continue;
        Renderer* renderer = renderers[i];
        if (IsOutsideFrustum(renderer->bounds(), viewProjection))
            continue;
        renderer->CollectDraws(camera, draws.items);
    }
    draws.order.reserve(draws.items.size());
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    for (const auto& item : draws.items) {
        // The distance is measured along the camera's forward axis and not in a straight line:
        // from the origin looking along +Z, a centre at (3, 0, 4) is at 4, not 5.
        glm::vec3 centre = glm::vec3(item.objectToWorld * glm::vec4(item.mesh->bounds().center, 1));
        draws.order.push_back({ &item, item.material->renderQueue(), glm::dot(centre - eye, forward), &item.material->shader(),
            item.material, item.sortingOrder });
    }
    std::stable_sort(draws.order.begin(), draws.order.end(), [](const Sorted& a, const Sorted& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        // Below 2500 draws are grouped by shader and material to save switches, and run near to
        // far within a material so that the depth test can reject hidden pixels. From 2500 on
        // blending needs far to near, after sortingOrder, which has no effect on the lower queues.
        // Equal entries stay in the order they were collected.
        if (a.queue < 2500) {
            if (a.material != b.material)
                return a.shader != b.shader ? a.shader < b.shader : a.material < b.material;
            return a.distance < b.distance;
        }
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

// Whether a camera's picture comes out the same drawn into a tile of a shared page: it covers and
// clears its whole target, has no effects, and nothing it draws depends on pixel positions.
bool CanDrawInTile(const Camera& camera, const RenderTexture& target, const CameraDraws& draws, const Material* sky)
{
    const CameraClearFlags flags = camera.clearFlags();
    if (flags != CameraClearFlags::Skybox && flags != CameraClearFlags::SolidColor)
        return false;
    if (camera.pixelRect() != glm::ivec4(0, 0, target.width(), target.height()) || !RenderTextureAtlas::Accepts(target))
        return false;
    // Fragment positions count from the corner of the page, so in a tile at (256, 0) a shader
    // would read x values 256 too high.
    if (sky && sky->shader().readsFragmentPosition())
        return false;
    return std::none_of(
        draws.items.begin(), draws.items.end(), [](const DrawItem& item) { return item.material->shader().readsFragmentPosition(); });
}

// Draws a camera into the bound target, whose pixel (0, 0) is at `origin` in the framebuffer.
void DrawScene(Camera& camera, RenderTexture& target, const CameraDraws& draws, Material* sky, glm::ivec2 origin)
{
    // A camera rectangle of (0, 0, 128, 128) in a tile at (256, 0) becomes (256, 0, 128, 128).
    const glm::ivec4 viewport = camera.pixelRect() + glm::ivec4(origin, 0, 0);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);

    const CameraClearFlags flags = camera.clearFlags();
    if (flags != CameraClearFlags::Nothing) {
        // glClear ignores the viewport and obeys the scissor, so a camera that covers only part of
        // the framebuffer must set one, or it would wipe the neighbouring tiles or the rest of the
        // picture.
        const bool partial = origin != glm::ivec2(0) || viewport.x != 0 || viewport.y != 0 || viewport.z != target.width()
            || viewport.w != target.height();
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
        }
        // glClear obeys the write masks too, and the last draw may have left depth writes off, as
        // transparent shaders do.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (flags != CameraClearFlags::Depth) {
            const glm::vec4& color = camera.backgroundColor();
            glClearColor(color.r, color.g, color.b, color.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClearDepthf(1);
        glClear(mask);
        if (partial)
            glDisable(GL_SCISSOR_TEST);
        // The clear changed masks and scissor behind the cache. The next draw sends the full state
        // again, which also turns a tile's scissor back on.
        cache.valid = false;
    }

    // The sky goes after the opaque queues and before the transparent ones: only the pixels that
    // nothing covers are shaded for it.
    bool skyDrawn = false;
    for (const auto& entry : draws.order) {
        if (sky && !skyDrawn && entry.queue >= 2500) {
            DrawSky(*sky);
            skyDrawn = true;
        }
        Draw(*entry.item);
    }
    // With no transparent draws the loop never reached the point where the sky goes in.
    if (sky && !skyDrawn)
        DrawSky(*sky);
}

} // namespace

RenderTexture* RenderPipeline::ScreenTarget() { return screenTarget; }
void RenderPipeline::SetScreenTarget(RenderTexture* screen) { screenTarget = screen; }
std::uint64_t RenderPipeline::drawCallCount() { return drawCalls; }
void RenderPipeline::ResetDrawCallCount() { drawCalls = 0; }
void RenderPipeline::SetSkipsBackFaces(bool skip) { *skipBackFaces = skip; }

// Forgets everything believed about GL, for use after other code has changed its state. The
// program list is dropped as well, since GL can give a deleted program's number to a new one,
// which would then seem to be filled already.
void RenderPipeline::InvalidateState()
{
    cache = StateCache {};
    programPasses.clear();
}

// A null target means the screen target. The result is false without a GL context, without any
// target, or when binding fails.
bool RenderPipeline::BindTarget(RenderTexture* target)
{
    if (!gl::HasContext())
        return false;
    RenderTexture* resolved = target ? target : screenTarget;
    return resolved && resolved->BindAsTarget();
}

Material& RenderPipeline::CopyMaterial()
{
    static auto* material = new Material("Hidden/Blit");
    return *material;
}

// Draws into whatever target and viewport are bound at the time. It begins a pass of its own with
// identity matrices and a target size of 1 by 1, so a shader that reads the screen size gets ones.
void RenderPipeline::DrawFullScreen(Material& material, Texture* mainTexture)
{
    if (!gl::HasContext())
        return;
    BeginPass(glm::mat4(1), glm::mat4(1), glm::vec3(0), { 1, 1 });
    DrawItem item;
    item.mesh = &FullScreenQuad();
    item.material = &material;
    item.mainTexture = mainTexture;
    Draw(item);
}

void RenderPipeline::RenderCamera(Camera& camera)
{
    if (!gl::HasContext())
        return;
    RenderTexture* target = camera.targetTexture() ? camera.targetTexture() : screenTarget;
    if (!target)
        return;

    // Gathered before drawing, because whether there are any decides where the scene goes, and the
    // loop at the end must know which is the last.
    std::vector<ImageEffect*> effects;
    for (const auto& effect : camera.imageEffects())
        if (ImageEffect* live = effect.Get(); live && live->enabled())
            effects.push_back(live);

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    const glm::vec3 eye = camera.transform().position();
    // Begun before collecting, which culls with the pass's view-projection matrix.
    BeginPass(view, projection, eye, { target->width(), target->height() });
    KeptDraws kept;
    CameraDraws& draws = *kept;
    CollectDraws(camera, pass.viewProjection, draws);
    Material* sky = camera.clearFlags() == CameraClearFlags::Skybox ? SkyFor(camera) : nullptr;

    glm::ivec2 tile(0);
    // The screen target never goes into a tile. Begin stands last so that a tile is asked for only
    // when the other conditions hold.
    if (target != screenTarget && effects.empty() && CanDrawInTile(camera, *target, draws, sky)
        && RenderTextureAtlas::Begin(*target, tile)) {
        tileScissor = true;
        tileRect = glm::ivec4(tile, target->width(), target->height());
        cache.valid = false;
        DrawScene(camera, *target, draws, sky, tile);
        // The scissor must go off again along with the flag, or later clears and copies would be
        // cut to this tile.
        tileScissor = false;
        glDisable(GL_SCISSOR_TEST);
        cache.valid = false;
        return;
    }
    // Whatever this camera draws may show pictures drawn through pages.
    RenderTextureAtlas::Resolve();

    RenderTexture* sceneTarget = target;
    if (!effects.empty()) {
        sceneTarget = &RenderTexture::GetTemporary(target->width(), target->height(), 24);
        // Cameras that keep earlier contents need them in the intermediate picture too.
        if (camera.clearFlags() == CameraClearFlags::Depth || camera.clearFlags() == CameraClearFlags::Nothing) {
            if (sceneTarget->BindAsTarget())
                DrawFullScreen(CopyMaterial(), target);
        }
    }
    if (!sceneTarget->BindAsTarget()) {
        // The temporary target has to be handed back on this way out as well.
        if (sceneTarget != target)
            RenderTexture::ReleaseTemporary(*sceneTarget);
        return;
    }
    cache.valid = false;
    // A full-screen copy above started a pass of its own.
    BeginPass(view, projection, eye, { target->width(), target->height() });
    DrawScene(camera, *sceneTarget, draws, sky, glm::ivec2(0));
    sceneTarget->MarkRendered();

    if (effects.empty())
        return;
    RenderTexture* source = sceneTarget;
    // Each effect reads the result of the one before: with three, the scene goes to a first
    // temporary target, then a second, then the camera's target. A source is released as soon as
    // it has been read, and the final destination is not released because it is the camera's own.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture* destination = last ? target : &RenderTexture::GetTemporary(target->width(), target->height(), 0);
        // The last effect gets null when the target is the screen, the same convention as in
        // BindTarget.
        effects[i]->OnRenderImage(*source, last && target == screenTarget ? nullptr : destination);
        RenderTexture::ReleaseTemporary(*source);
        source = destination;
    }
}

} // namespace engine
