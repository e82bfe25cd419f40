/*
 * Turns a canvas's draw list into one mesh whose sub-meshes are runs of graphics with the same
 * material and texture. Build snapshots the list through Gather, compares the snapshot with the
 * last one and, when something differs, calls Rebuild. Rebuild has Stage append each graphic's
 * canvas-space triangles to shared staging buffers, AssignDepths levels the overlapping ones, and
 * a sort by level and key gives the final order for UploadToMesh. The steps share member buffers
 * and must run in that order, since each reads what the one before left there.
 */
#include "engine/ui/core/CanvasBatch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace engine::ui {

namespace {

struct ClipVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

// Position, colour and uv all move linearly, and t is not clamped: the caller supplies a value
// from 0 to 1.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return { a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t };
}

// Cuts a polygon to one side of an axis-aligned line: keeps coordinate `axis` >= bound (or <= with `upper`).
void ClipAgainst(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, int axis, float bound, bool upper)
{
    scratch.clear();
    // The bound itself counts as inside, so a polygon that only touches the line is left uncut.
    auto inside = [&](const ClipVertex& v) { return upper ? v.position[axis] <= bound : v.position[axis] >= bound; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        bool inA = inside(a);
        bool inB = inside(b);
        if (inA)
            scratch.push_back(a);
        if (inA != inB) {
            // The two ends lie on different sides, so their coordinates differ and the divisor is
            // not zero. With a at 2, b at 10 and a bound of 4, t is 0.25. When one end lies
            // exactly on the bound the cut repeats that corner, and Stage later drops the triangle
            // of no area this makes.
            float t = (bound - a.position[axis]) / (b.position[axis] - a.position[axis]);
            scratch.push_back(Lerp(a, b, t));
        }
    }
    // The result goes back into the caller's polygon, and its old storage becomes the scratch
    // space of the next cut. An empty polygon stays empty, and the modulo above is then never
    // evaluated.
    polygon.swap(scratch);
}

ShaderSource UiShader(bool textured, bool overlay, BlendMode blend = BlendMode::Alpha)
{
    ShaderSource source;
    source.vertex = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = zf_MatrixVP * ZfObjectToWorld(a_position);
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
}
)";
    source.fragment = textured ? R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Color * v_color; }
)"
                               : R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = _Color * v_color; }
)";
    source.state.blend = blend;
    // With no depth writes, only the test chosen below decides whether NeedsDepth reports a part
    // drawn with this state.
    source.state.depthWrite = false;
    // Screen overlays are drawn in canvas order over everything: nothing to test depth against.
    source.state.depthTest = overlay ? CompareFunction::Always : CompareFunction::LessEqual;
    // A graphic mirrored by a negative scale or seen from behind has its winding reversed and must
    // still draw.
    source.state.cull = CullMode::Off;
    source.renderQueue = RENDER_QUEUE_TRANSPARENT;
    source.properties = { { "_MainTex", ShaderPropertyType::Texture, glm::vec4(0), "white" },
        { "_Color", ShaderPropertyType::Color, glm::vec4(1), "white" } };
    return source;
}

// The flags count only when the name is not registered yet; a later call with the same name gets
// the shader that is there. Each call allocates a material that is not freed here, so callers keep
// the reference in a function-local static and ask once per name.
Material& UiMaterial(const char* shaderName, bool textured, bool overlay, BlendMode blend = BlendMode::Alpha)
{
    if (!ShaderRegistry::Contains(shaderName))
        ShaderRegistry::Register(shaderName, UiShader(textured, overlay, blend));
    auto* material = new Material(shaderName);
    material->SetName(shaderName);
    return *material;
}

// The root canvas decides, so a nested canvas is treated as its root is. A camera-space root
// without an event camera is handled as an overlay.
bool IsOverlay(Canvas& canvas)
{
    Canvas& root = canvas.rootCanvas();
    return root.renderMode() == RenderMode::ScreenSpaceOverlay
        || (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.EventCamera());
}

// The part of the canvas's plane that the screen shows, for an overlay whose canvas lies flat in the
// screen (world units are screen pixels there); nothing when it is turned out of the screen's plane.
std::optional<Rect> VisibleRegion(const glm::mat4& canvasToWorld)
{
    // Canvas-space depth must not move a point across the screen, and the plane must not be edge-on.
    if (canvasToWorld[2][0] != 0 || canvasToWorld[2][1] != 0)
        return std::nullopt;
    const glm::mat2 linear { glm::vec2(canvasToWorld[0]), glm::vec2(canvasToWorld[1]) };
    float determinant = glm::determinant(linear);
    // A zero scale on an axis makes the matrix impossible to invert, and a NaN or infinite entry
    // would spoil the bounds. Returning nothing makes the caller skip culling rather than drop
    // graphics wrongly.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f)
        return std::nullopt;
    glm::mat2 inverse = glm::inverse(linear);
    glm::vec2 offset(canvasToWorld[3]);
    auto width = static_cast<float>(Screen::width());
    auto height = static_cast<float>(Screen::height());
    // Starting inside out lets the first corner set both limits.
    glm::vec2 low { 1e30f };
    glm::vec2 high { -1e30f };
    // Under rotation any screen corner can become an extreme, so all four are mapped back. The
    // result is their bounding box, which may be larger than what is seen but not smaller. With
    // scale 2, offset (100, 50) and a 1920 by 1080 screen, x runs from -50 to 910 and y from -25
    // to 515.
    for (glm::vec2 corner : { glm::vec2(0, 0), glm::vec2(width, 0), glm::vec2(width, height), glm::vec2(0, height) }) {
        glm::vec2 point = inverse * (corner - offset);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

// The arithmetic below is glm's, step for step (the same products and sums in the same order), written
// out so that the per-vertex work is inlined.

// `m * vec4(point, 1)`, without the w row.
inline glm::vec3 Place(const glm::mat4& m, const glm::vec3& p)
{
    // There is no division by w, so this is right only for matrices whose last row is 0, 0, 0, 1.
    return { (m[0][0] * p.x + m[1][0] * p.y) + (m[2][0] * p.z + m[3][0]), (m[0][1] * p.x + m[1][1] * p.y) + (m[2][1] * p.z + m[3][1]),
        (m[0][2] * p.x + m[1][2] * p.y) + (m[2][2] * p.z + m[3][2]) };
}

// `a * b`.
inline glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b)
{
    // The loops write all sixteen elements, so no starting value is needed. glm indexes the column
    // first, then the row.
    glm::mat4 result;
    for (int column = 0; column < 4; ++column) {
        const float* right = &b[column][0];
        for (int row = 0; row < 4; ++row)
            result[column][row] = a[0][row] * right[0] + a[1][row] * right[1] + a[2][row] * right[2] + a[3][row] * right[3];
    }
    return result;
}

// When a comparison meets NaN the first argument is kept, so pass the running limit first, here
// and in Upper.
inline glm::vec2 Lower(glm::vec2 a, glm::vec2 b) { return { b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y }; }
inline glm::vec2 Upper(glm::vec2 a, glm::vec2 b) { return { a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y }; }

// Whether the cross product of the two edges from `a` is zero.
inline bool Degenerate(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    // The test is exact: thin slivers are kept. For (0,0,0), (1,1,0), (2,2,0) the edges are
    // (1,1,0) and (2,2,0), and 1*2 - 2*1 is 0, so the triangle is dropped.
    const glm::vec3 u = b - a;
    const glm::vec3 v = c - a;
    return u.y * v.z - v.y * u.z == 0 && u.z * v.x - v.z * u.x == 0 && u.x * v.y - v.x * u.y == 0;
}

// Whether any of a graphic's mesh may fall in `region` (canvas space), judged by the corners of its
// local bounds, before its vertices are placed one by one.
bool MayShow(const Graphic& graphic, const glm::mat4& toCanvas, const Rect& region)
{
    if (graphic.Mesh().Vertices().empty())
        return false;
    const glm::vec3& low = graphic.meshLow();
    const glm::vec3& high = graphic.meshHigh();
    glm::vec2 canvasLow { 1e30f };
    glm::vec2 canvasHigh { -1e30f };
    for (int corner = 0; corner < 8; ++corner) {
        // Bit 0 picks x, bit 1 picks y and bit 2 picks z: corner 5 is high x, low y, high z. Depth
        // takes part because a graphic tilted against the canvas moves it into canvas x and y.
        glm::vec3 local { corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z };
        glm::vec2 point(Place(toCanvas, local));
        canvasLow = Lower(canvasLow, point);
        canvasHigh = Upper(canvasHigh, point);
    }
    // Bounds that only touch the region's edge still count as showing. A pass here is not final:
    // Rebuild tests again with the bounds of the triangles that were kept.
    return !(canvasHigh.x < region.xMin() || canvasLow.x > region.xMax() || canvasHigh.y < region.yMin() || canvasLow.y > region.yMax());
}

} // namespace

CanvasBatch::CanvasBatch()
    : _mesh(std::make_unique<Mesh>("Canvas Batch"))
{
}

// Defined here because destroying the unique_ptr needs the complete Mesh type, which this source
// includes.
CanvasBatch::~CanvasBatch() = default;

Material& CanvasBatch::DefaultMaterial()
{
    // Made at the first call and then shared by all batches, so comparing addresses is enough to
    // recognise it.
    static Material& material = UiMaterial("UI/Default", true, false);
    return material;
}

Material& CanvasBatch::UntexturedMaterial()
{
    static Material& material = UiMaterial("UI/Untextured", false, false);
    return material;
}

Material& CanvasBatch::OverlayMaterial(bool textured)
{
    // The first call makes both forms, whichever one is asked for.
    static Material& texturedMaterial = UiMaterial("UI/Overlay", true, true);
    static Material& untexturedMaterial = UiMaterial("UI/Overlay Untextured", false, true);
    return textured ? texturedMaterial : untexturedMaterial;
}

Material& CanvasBatch::OpaqueMaterial(bool overlay)
{
    static Material& sceneMaterial = UiMaterial("UI/Opaque", false, false, BlendMode::Opaque);
    static Material& overlayMaterial = UiMaterial("UI/Overlay Opaque", false, true, BlendMode::Opaque);
    return overlay ? overlayMaterial : sceneMaterial;
}

bool CanvasBatch::IsOwnMaterial(const Material* material)
{
    // Compares addresses, so a null pointer matches none. Asking about a foreign material creates
    // any of the six that do not exist yet.
    return material == &DefaultMaterial() || material == &UntexturedMaterial() || material == &OverlayMaterial(true)
        || material == &OverlayMaterial(false) || material == &OpaqueMaterial(false) || material == &OpaqueMaterial(true);
}

bool CanvasBatch::NeedsDepth() const
{
    // Reads the shaders' state at the time of the call. A batch without parts needs no depth.
    return std::any_of(_parts.begin(), _parts.end(), [](const Part& part) {
        const RenderState& state = part.material->shader().source().state;
        return state.depthTest != CompareFunction::Always || state.depthWrite;
    });
}

// Kept as a number of its own because UploadToMesh empties the position array.
int CanvasBatch::vertexCount() const { return _vertexCount; }

void CanvasBatch::Gather(const CanvasDrawList& list, bool overlay)
{
    _items.clear();
    // The opaque form draws with a white tint: it stands in for the untextured one only while that one's
    // tint is white too.
    Material& untextured = overlay ? OverlayMaterial(false) : UntexturedMaterial();
    // No stored value is taken as white, the default that UiShader declares for _Color.
    const Material::Value* tint = untextured.FindValue("_Color");
    const bool untexturedMayCover = !tint || tint->vector == glm::vec4(1);
    for (const CanvasDrawItem& item : list.items) {
        const Graphic* graphic = item.graphic.Get();
        // Items that would draw nothing are left out of the snapshot, so changes to them while
        // they stay hidden cause no rebuild.
        if (!graphic || item.alpha <= 0 || graphic->Mesh().currentIndexCount() == 0)
            continue;
        ItemState state;
        state.graphic = graphic;
        // Stands for the mesh's contents when snapshots are compared; the vertices themselves are
        // not copied.
        state.meshVersion = graphic->meshVersion();
        state.key.material = graphic->material() ? graphic->material() : &DefaultMaterial();
        state.key.texture = graphic->mainTexture();
        // The default material in the form that suits the canvas; plain white needs no texture.
        if (state.key.material == &DefaultMaterial()) {
            // On an overlay, an untextured graphic with alpha 1 throughout ends on the opaque
            // overlay material, while at item alpha 0.5 it keeps the blended one. The two are then
            // different keys and cannot share a sub-mesh. A graphic that names the default
            // material explicitly takes this path as well.
            bool textured = state.key.texture != nullptr;
            state.key.material = overlay ? &OverlayMaterial(textured) : textured ? &DefaultMaterial() : &UntexturedMaterial();
            // Where every output alpha is 1, blending gives the source colour: drawn without it, the
            // rasteriser need not read what is below.
            if (!textured && untexturedMayCover && item.alpha >= 1 && graphic->meshMinAlpha() >= 1)
                state.key.material = &OpaqueMaterial(overlay);
        }
        state.localToWorld = item.localToWorld;
        state.alpha = item.alpha;
        state.clip = item.clip;
        _items.push_back(state);
    }
}

void CanvasBatch::Build(const CanvasDrawList& list)
{
    _canvas = list.canvas;
    Canvas* canvas = list.canvas.Get();
    // Without a canvas the batch is emptied and the remembered inputs are dropped, so the next
    // list with a canvas is rebuilt whatever it holds. This does not count as a mesh build.
    if (!canvas) {
        _parts.clear();
        _vertexCount = 0;
        _mesh->Clear();
        _built = false;
        _lastItems.clear();
        _lastCanvas = nullptr;
        _drawnGraphics = 0;
        return;
    }
    const bool overlay = IsOverlay(*canvas);
    Gather(list, overlay);
    glm::mat4 canvasToWorld = canvas->transform().localToWorldMatrix();
    _cull = overlay ? VisibleRegion(canvasToWorld) : std::nullopt;
    // The comparison is exact, so the smallest movement rebuilds. The cull region is part of it
    // because a resized screen can bring in graphics left out before. Returning here leaves the
    // mesh, the parts and the counters untouched.
    if (_built && canvas == _lastCanvas && canvasToWorld == _canvasToWorld && _cull == _lastCull && _items == _lastItems)
        return;
    _canvasToWorld = canvasToWorld;
    Rebuild(glm::inverse(canvasToWorld));
    _built = true;
    _lastCanvas = canvas;
    _lastCull = _cull;
    // Swapping keeps the storage of both vectors for reuse; the stale items now in _items are
    // cleared by the next Gather. The graphic pointers in _lastItems are only compared from here
    // on, not followed, so they may outlive their graphics.
    _lastItems.swap(_items);
    ++_meshBuilds;
}

void CanvasBatch::ReserveStaged(std::size_t vertices, std::size_t indices)
{
    // The buffers only grow: what is in use is counted apart, so nothing is filled or cleared per build.
    const std::size_t vertexNeed = _stagedVertexCount + vertices;
    // The three vertex arrays are always resized together, so checking one is enough. At least
    // doubling keeps reallocations rare: with size 100, 90 in use and 20 more wanted, the need is
    // 110 and the new size 200.
    if (_stagedPositions.size() < vertexNeed) {
        const std::size_t size = std::max(vertexNeed, _stagedPositions.size() * 2);
        _stagedPositions.resize(size);
        _stagedColors.resize(size);
        _stagedUvs.resize(size);
    }
    const std::size_t indexNeed = _stagedIndexCount + indices;
    if (_stagedIndices.size() < indexNeed)
        _stagedIndices.resize(std::max(indexNeed, _stagedIndices.size() * 2));
}

// Appends at the end of the staged data and raises the counts last. Staged indices are relative to
// the entry's own first vertex, so Rebuild can place the vertices anywhere by adding a base.
void CanvasBatch::Stage(const ItemState& state, const Graphic& graphic, const glm::mat4& toCanvas, Staged& entry)
{
    const VertexHelper& source = graphic.Mesh();
    const auto& vertices = source.Vertices();
    const auto& indices = source.Indices();
    // Fully transparent triangles change nothing with the UI's own blending; other materials may differ.
    const bool ownBlending = std::find(_ownMaterials.begin(), _ownMaterials.end(), state.key.material) != _ownMaterials.end();
    const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
    const float alpha = state.alpha;
    entry.firstVertex = _stagedVertexCount;
    entry.firstIndex = _stagedIndexCount;
    // These begin inside out and stay so when no triangle is kept; such an entry has no indices
    // and Rebuild discards it before its bounds are used.
    glm::vec2 low = entry.low;
    glm::vec2 high = entry.high;

    if (!state.clip) {
        // Every vertex placed once; those that kept triangles use are staged in the order of first use,
        // which is the order they are drawn in.
        ReserveStaged(vertexCount, indices.size());
        // Take these pointers after ReserveStaged, which may move the buffers.
        glm::vec3* positions = _stagedPositions.data() + entry.firstVertex;
        glm::vec4* colors = _stagedColors.data() + entry.firstVertex;
        glm::vec2* uvs = _stagedUvs.data() + entry.firstVertex;
        std::uint32_t* out = _stagedIndices.data() + entry.firstIndex;
        _placed.resize(vertexCount);
        glm::vec3* placed = _placed.data();
        for (std::uint32_t i = 0; i < vertexCount; ++i)
            placed[i] = Place(toCanvas, vertices[i].position);
        // -1 marks a vertex no kept triangle has used. Source indices 2,0,3, 3,0,1 map 2 to 0, 0
        // to 1, 3 to 2 and 1 to 3, so 0,1,2, 2,1,3 is staged.
        _remap.assign(vertexCount, -1);
        std::int32_t* remap = _remap.data();
        std::uint32_t used = 0;
        std::uint32_t written = 0;
        // One or two leftover indices at the end form no triangle and are ignored.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t corners[3] = { indices[t], indices[t + 1], indices[t + 2] };
            // An index past the vertices drops its whole triangle, before any array is read with
            // it.
            if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
                continue;
            const glm::vec3& pa = placed[corners[0]];
            const glm::vec3& pb = placed[corners[1]];
            const glm::vec3& pc = placed[corners[2]];
            // Tested after placement, so a graphic scaled to nothing is dropped too.
            if (Degenerate(pa, pb, pc))
                continue;
            // All three corners must be transparent, since a single visible one fades across the
            // triangle.
            if (ownBlending && vertices[corners[0]].color.a * alpha <= 0 && vertices[corners[1]].color.a * alpha <= 0
                && vertices[corners[2]].color.a * alpha <= 0)
                continue;
            for (std::uint32_t local : corners) {
                std::int32_t& mapped = remap[local];
                if (mapped < 0) {
                    mapped = static_cast<std::int32_t>(used);
                    const UIVertex& vertex = vertices[local];
                    positions[used] = placed[local];
                    colors[used] = { vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a * alpha };
                    uvs[used] = vertex.uv0;
                    ++used;
                }
                out[written++] = static_cast<std::uint32_t>(mapped);
            }
            // Only kept triangles widen the bounds, so dropped geometry cannot cause an overlap or
            // keep a graphic from being culled.
            low = Lower(low, Lower(glm::vec2(pa), Lower(glm::vec2(pb), glm::vec2(pc))));
            high = Upper(high, Upper(glm::vec2(pa), Upper(glm::vec2(pb), glm::vec2(pc))));
        }
        entry.vertexCount = used;
        entry.indexCount = written;
    } else {
        // Masked: each triangle is cut to the clip rectangle and fanned again.
        const Rect& clip = *state.clip;
        std::array<ClipVertex, 3> corners;
        // Kept between calls for their storage only; nothing carries over from one graphic to the
        // next.
        static thread_local std::vector<ClipVertex> polygon;
        static thread_local std::vector<ClipVertex> scratch;
        static thread_local std::vector<ClipVertex> clipped;
        static thread_local std::vector<std::uint32_t> clippedIndices;
        clipped.clear();
        clippedIndices.clear();
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            bool valid = true;
            bool inside = true;
            for (int corner = 0; corner < 3; ++corner) {
                std::uint32_t index = indices[t + static_cast<std::size_t>(corner)];
                if (index >= vertexCount) {
                    valid = false;
                    break;
                }
                const UIVertex& vertex = vertices[index];
                ClipVertex& out = corners[static_cast<std::size_t>(corner)];
                out = { Place(toCanvas, vertex.position), { glm::vec3(vertex.color), vertex.color.a * alpha }, vertex.uv0 };
                // The clip rectangle is convex, so a triangle with all its corners inside needs no
                // cutting. The rectangle is compared with placed positions and so must be in
                // canvas space.
                inside = inside && clip.Contains(glm::vec2(out.position));
            }
            if (!valid)
                continue;
            polygon.assign(corners.begin(), corners.end());
            if (!inside) {
                // Each cut works on the result of the one before. A cut adds at most one corner to
                // a convex polygon, so a triangle ends with no more than seven.
                ClipAgainst(polygon, scratch, 0, clip.xMin(), false);
                ClipAgainst(polygon, scratch, 0, clip.xMax(), true);
                ClipAgainst(polygon, scratch, 1, clip.yMin(), false);
                ClipAgainst(polygon, scratch, 1, clip.yMax(), true);
            }
            // A triangle wholly outside the rectangle ends up with no corners.
            if (polygon.size() < 3)
                continue;
            auto base = static_cast<std::uint32_t>(clipped.size());
            // Triangles do not share vertices on this path: an uncut quad of two triangles takes
            // six vertices instead of four.
            clipped.insert(clipped.end(), polygon.begin(), polygon.end());
            // The polygon is convex, so a fan from its first corner covers it. Five corners give
            // 0,1,2, then 0,2,3, then 0,3,4, each offset by base.
            for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
                const ClipVertex& a = clipped[base];
                const ClipVertex& b = clipped[base + i];
                const ClipVertex& c = clipped[base + i + 1];
                if (Degenerate(a.position, b.position, c.position))
                    continue;
                if (ownBlending && a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0)
                    continue;
                clippedIndices.insert(clippedIndices.end(), { base, base + i, base + i + 1 });
                low = Lower(low, Lower(glm::vec2(a.position), Lower(glm::vec2(b.position), glm::vec2(c.position))));
                high = Upper(high, Upper(glm::vec2(a.position), Upper(glm::vec2(b.position), glm::vec2(c.position))));
            }
        }
        // Kept are the vertices the triangles use, in the order of first use.
        ReserveStaged(clipped.size(), clippedIndices.size());
        _remap.assign(clipped.size(), -1);
        std::uint32_t used = 0;
        for (std::size_t i = 0; i < clippedIndices.size(); ++i) {
            std::uint32_t local = clippedIndices[i];
            std::int32_t& mapped = _remap[local];
            if (mapped < 0) {
                mapped = static_cast<std::int32_t>(used);
                const ClipVertex& vertex = clipped[local];
                _stagedPositions[entry.firstVertex + used] = vertex.position;
                _stagedColors[entry.firstVertex + used] = vertex.color;
                _stagedUvs[entry.firstVertex + used] = vertex.uv;
                ++used;
            }
            _stagedIndices[entry.firstIndex + i] = static_cast<std::uint32_t>(mapped);
        }
        entry.vertexCount = used;
        entry.indexCount = static_cast<std::uint32_t>(clippedIndices.size());
    }
    entry.low = low;
    entry.high = high;
    // Only what was written is counted, not what was reserved, so the next graphic starts right
    // behind this one.
    _stagedVertexCount += entry.vertexCount;
    _stagedIndexCount += entry.indexCount;
}

void CanvasBatch::AssignDepths()
{
    // A graphic may be drawn together with earlier ones of its material and texture unless it overlaps
    // something drawn with another; each such overlap puts it one level higher. Overlaps are looked for
    // through a coarse grid over the canvas, so that far-apart graphics are never compared.
    const std::size_t count = _staged.size();
    if (count < 2)
        return;
    glm::vec2 low { 1e30f };
    glm::vec2 high { -1e30f };
    for (const Staged& entry : _staged) {
        low = Lower(low, entry.low);
        high = Upper(high, entry.high);
    }
    constexpr int GRID = 32;
    // The lower limit prevents a division by zero when all graphics share one coordinate on an
    // axis.
    const glm::vec2 cellSize = glm::max((high - low) / static_cast<float>(GRID), glm::vec2(1e-6f));
    _cells.resize(GRID * GRID);
    for (auto& cell : _cells)
        cell.clear();
    // Holds, for each graphic, the last later one it was compared with, so a pair sharing several
    // cells is compared once. The starting value matches no index.
    _visited.assign(count, static_cast<std::uint32_t>(-1));
    auto cellOf = [&](float value, float origin, float size) {
        float at = (value - origin) / size;
        // Written as a negation so that NaN lands in cell 0 too, before the cast to int.
        if (!(at >= 0))
            return 0;
        // The far edge of the bounds falls just outside the grid: with cells of 10 starting at 0,
        // 320 gives 32 and is held to 31, while 95 gives 9.
        return std::min(GRID - 1, static_cast<int>(at));
    };
    // List order matters: a level depends only on earlier graphics, whose levels are already
    // final.
    for (std::size_t i = 0; i < count; ++i) {
        Staged& entry = _staged[i];
        int x0 = cellOf(entry.low.x, low.x, cellSize.x);
        int x1 = cellOf(entry.high.x, low.x, cellSize.x);
        int y0 = cellOf(entry.low.y, low.y, cellSize.y);
        int y1 = cellOf(entry.high.y, low.y, cellSize.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                auto& cell = _cells[static_cast<std::size_t>(y * GRID + x)];
                for (std::uint32_t j : cell) {
                    if (_visited[j] == i)
                        continue;
                    _visited[j] = static_cast<std::uint32_t>(i);
                    const Staged& earlier = _staged[j];
                    // The comparison is strict, so graphics that merely share an edge do not
                    // overlap and can stay on one level.
                    bool overlaps = earlier.low.x < entry.high.x && entry.low.x < earlier.high.x && earlier.low.y < entry.high.y
                        && entry.low.y < earlier.high.y;
                    // Say A and C share a key and B has another. If B overlaps A and C overlaps B,
                    // the levels are 0, 1, 2 and three parts result. If C overlaps neither, it
                    // stays at 0 and is drawn with A.
                    if (overlaps)
                        entry.depth = std::max(entry.depth, earlier.depth + (earlier.keyId == entry.keyId ? 0 : 1));
                }
                // Added after the cell has been searched, so a graphic does not meet itself.
                cell.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
}

void CanvasBatch::Rebuild(const glm::mat4& worldToCanvas)
{
    // Stage looks materials up in this list, so it must be filled before the first graphic is
    // staged.
    _ownMaterials = { &DefaultMaterial(), &UntexturedMaterial(), &OverlayMaterial(true), &OverlayMaterial(false), &OpaqueMaterial(false),
        &OpaqueMaterial(true) };
    _staged.clear();
    _keys.clear();
    _stagedVertexCount = 0;
    _stagedIndexCount = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const ItemState& state = _items[i];
        const glm::mat4 toCanvas = Multiply(worldToCanvas, state.localToWorld);
        if (_cull && !MayShow(*state.graphic, toCanvas, *_cull))
            continue;
        Staged entry;
        entry.item = i;
        Stage(state, *state.graphic, toCanvas, entry);
        // This second test uses the real bounds after clipping, which can be much smaller than the
        // mesh bounds MayShow had.
        bool visible = entry.indexCount > 0
            && (!_cull
                || !(entry.high.x < _cull->xMin() || entry.low.x > _cull->xMax() || entry.high.y < _cull->yMin()
                    || entry.low.y > _cull->yMax()));
        if (!visible) {
            // The rejected graphic was the last one staged, so putting the counts back to its
            // start removes it entirely.
            _stagedVertexCount = entry.firstVertex;
            _stagedIndexCount = entry.firstIndex;
            continue;
        }
        // Keys are numbered in the order they first appear among the visible graphics.
        auto found = std::find_if(_keys.begin(), _keys.end(),
            [&](const Part& key) { return key.material == state.key.material && key.texture == state.key.texture; });
        entry.keyId = static_cast<int>(found - _keys.begin());
        if (found == _keys.end())
            _keys.push_back(state.key);
        _staged.push_back(entry);
    }
    AssignDepths();

    _order.resize(_staged.size());
    std::iota(_order.begin(), _order.end(), std::size_t { 0 });
    // Stability is required: graphics of equal level and key may overlap each other, and must keep
    // their list order.
    std::stable_sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) {
        if (_staged[a].depth != _staged[b].depth)
            return _staged[a].depth < _staged[b].depth;
        return _staged[a].keyId < _staged[b].keyId;
    });

    // Emitted part by part; each graphic's vertices were staged in the order its triangles first use
    // them, so every sub-mesh draws from one contiguous range and unused vertices are left behind.
    _parts.clear();
    _partIndexCounts.clear();
    for (std::size_t at : _order) {
        const Staged& entry = _staged[at];
        const Part& key = _keys[static_cast<std::size_t>(entry.keyId)];
        // A part can run on across levels: (level, key) pairs (0,0), (0,1), (1,1), (2,0) give
        // three parts, with keys 0, 1 and 0. The same key can therefore appear in more than one
        // part.
        if (_parts.empty() || _parts.back().material != key.material || _parts.back().texture != key.texture) {
            _parts.push_back(key);
            _partIndexCounts.push_back(0);
        }
        _partIndexCounts.back() += entry.indexCount;
    }
    // Handed to the mesh whole at the end, so made at their final size.
    _positions.resize(_stagedVertexCount);
    _colors.resize(_stagedVertexCount);
    _uvs.resize(_stagedVertexCount);
    _indices.resize(_parts.size());
    for (std::size_t part = 0; part < _parts.size(); ++part)
        _indices[part].resize(_partIndexCounts[part]);
    std::size_t part = 0;
    std::size_t partFill = 0;
    std::uint32_t base = 0;
    for (std::size_t at : _order) {
        const Staged& entry = _staged[at];
        // The part sizes were summed from the same entries in the same order, so each part fills
        // exactly before the next begins.
        while (partFill == _indices[part].size() && part + 1 < _indices.size()) {
            ++part;
            partFill = 0;
        }
        std::copy_n(_stagedPositions.data() + entry.firstVertex, entry.vertexCount, _positions.data() + base);
        std::copy_n(_stagedColors.data() + entry.firstVertex, entry.vertexCount, _colors.data() + base);
        std::copy_n(_stagedUvs.data() + entry.firstVertex, entry.vertexCount, _uvs.data() + base);
        const std::uint32_t* staged = _stagedIndices.data() + entry.firstIndex;
        std::uint32_t* indices = _indices[part].data() + partFill;
        // Moves the graphic's own numbering to its place in the mesh: with base 40, staged 0,1,2
        // becomes 40,41,42.
        for (std::uint32_t i = 0; i < entry.indexCount; ++i)
            indices[i] = staged[i] + base;
        partFill += entry.indexCount;
        base += entry.vertexCount;
    }
    _drawnGraphics = static_cast<int>(_staged.size());
    UploadToMesh();
}

void CanvasBatch::UploadToMesh()
{
    // Read before the positions are moved away.
    _vertexCount = static_cast<int>(_positions.size());
    _mesh->SetSubMeshCount(1);
    // The old triangles go first, so the previous build's indices never stand against the new,
    // perhaps shorter, vertex arrays.
    _mesh->SetTriangles({}, 0);
    _mesh->SetVertices(std::move(_positions));
    _mesh->SetColors(std::move(_colors));
    _mesh->SetUVs(0, std::move(_uvs));
    // The mesh keeps one empty sub-mesh when there are no parts; otherwise sub-mesh i belongs to
    // part i.
    _mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(_parts.size())));
    for (std::size_t i = 0; i < _parts.size(); ++i)
        _mesh->SetTriangles(std::move(_indices[i]), static_cast<int>(i));
    // A moved-from vector has unspecified contents; clearing gives the next Rebuild a known empty
    // start.
    _positions.clear();
    _colors.clear();
    _uvs.clear();
    _indices.clear();
}

} // namespace engine::ui
