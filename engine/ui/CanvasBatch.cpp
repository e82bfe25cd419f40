/*
 * Turns a canvas's draw list into one mesh whose sub-meshes each hold neighbouring graphics of one
 * material and texture. Build records the list's state through Gather and stops there if nothing
 * differs from the last build. Otherwise Rebuild stages each visible graphic in canvas space,
 * AssignDepths finds which must stay above which, and the sorted result is emitted and uploaded.
 * The staging arrays are members shared by these steps, and each staged entry owns one contiguous
 * range of them, so the steps only work in this order.
 */
#include "engine/ui/CanvasBatch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace engine::ui {

namespace {

// A corner of a triangle being cut, in canvas space, with the item's alpha already multiplied into
// the colour.
struct ClipVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

// One `t` drives position, colour and uv alike, so a cut edge shows what the uncut triangle showed
// there.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return { a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t };
}

// Cuts a polygon to one side of an axis-aligned line: keeps coordinate `axis` >= bound (or <= with `upper`).
void ClipAgainst(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, int axis, float bound, bool upper)
{
    scratch.clear();
    auto inside = [&](const ClipVertex& v) { return upper ? v.position[axis] <= bound : v.position[axis] >= bound; };
    // Walks the closed outline: an inside corner is kept, and an edge that crosses the line adds
    // its crossing point. With bound 0 on x and corners at x -1, 1, 1, the first edge adds x 0,
    // both inside corners stay, and the last edge adds x 0 again, which makes four corners.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        bool inA = inside(a);
        bool inB = inside(b);
        if (inA)
            scratch.push_back(a);
        if (inA != inB) {
            // The divisor cannot be zero: one end is inside and the other is not, so their
            // coordinates differ.
            float t = (bound - a.position[axis]) / (b.position[axis] - a.position[axis]);
            scratch.push_back(Lerp(a, b, t));
        }
    }
    // The result ends up in `polygon`, while `scratch` takes the old storage for the next cut to
    // reuse.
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
    // Both forms declare the same uniforms, so they take the same properties; only the textured
    // one samples.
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
    // Order comes from the sequence of sub-meshes, so the UI leaves no depth behind.
    source.state.depthWrite = false;
    // Screen overlays are drawn in canvas order over everything: nothing to test depth against.
    source.state.depthTest = overlay ? CompareFunction::Always : CompareFunction::LessEqual;
    // Both faces are drawn, so a mirrored or turned-round graphic still shows.
    source.state.cull = CullMode::Off;
    // The opaque form stays in this queue as well, to keep its place among the blended parts.
    source.renderQueue = RENDER_QUEUE_TRANSPARENT;
    source.properties = { { "_MainTex", ShaderPropertyType::Texture, glm::vec4(0), "white" },
        { "_Color", ShaderPropertyType::Color, glm::vec4(1), "white" } };
    return source;
}

// The flags count only when a name is first registered, so each shader name must go with one
// combination of them. The callers hold the material in a static reference, so it is made once and
// kept.
Material& UiMaterial(const char* shaderName, bool textured, bool overlay, BlendMode blend = BlendMode::Alpha)
{
    if (!ShaderRegistry::Contains(shaderName))
        ShaderRegistry::Register(shaderName, UiShader(textured, overlay, blend));
    auto* material = new Material(shaderName);
    material->SetName(shaderName);
    return *material;
}

// The root canvas decides for nested ones. A camera-space canvas without a camera counts as an
// overlay.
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
    // How canvas x and y move a point on the screen; the translation is taken off separately
    // below.
    const glm::mat2 linear { glm::vec2(canvasToWorld[0]), glm::vec2(canvasToWorld[1]) };
    float determinant = glm::determinant(linear);
    // A canvas scaled to nothing, or with a non-finite matrix, has no usable inverse, so no
    // culling is done.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f)
        return std::nullopt;
    glm::mat2 inverse = glm::inverse(linear);
    glm::vec2 offset(canvasToWorld[3]);
    auto width = static_cast<float>(Screen::width());
    auto height = static_cast<float>(Screen::height());
    glm::vec2 low { 1e30f };
    glm::vec2 high { -1e30f };
    // All four corners are needed because the canvas may be rotated; the box around them may cover
    // more than the screen but not less. At scale 2 and offset (100, 50), an 800x600 screen
    // becomes x -50 to 350 and y -25 to 275.
    for (glm::vec2 corner : { glm::vec2(0, 0), glm::vec2(width, 0), glm::vec2(width, height), glm::vec2(0, height) }) {
        glm::vec2 point = inverse * (corner - offset);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

// Whether any of a graphic's mesh may fall in `region` (canvas space), judged by the corners of its
// local bounds, before its vertices are placed one by one.
bool MayShow(const Graphic& graphic, const glm::mat4& toCanvas, const Rect& region)
{
    const auto& vertices = graphic.Mesh().Vertices();
    if (vertices.empty())
        return false;
    glm::vec3 low = vertices.front().position;
    glm::vec3 high = low;
    for (const UIVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    glm::vec2 canvasLow { 1e30f };
    glm::vec2 canvasHigh { -1e30f };
    // Each bit of `corner` picks the low or high end of one axis: 5 is binary 101, so high x, low
    // y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local { corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z };
        glm::vec2 point(toCanvas * glm::vec4(local, 1));
        canvasLow = glm::min(canvasLow, point);
        canvasHigh = glm::max(canvasHigh, point);
    }
    // Strict comparisons keep a box that merely touches the region's edge.
    return !(canvasHigh.x < region.xMin() || canvasLow.x > region.xMax() || canvasHigh.y < region.yMin()
        || canvasLow.y > region.yMax());
}

// An exact test: it drops triangles with no area at all, such as those of a zero-width quad, and
// keeps very thin ones.
bool Degenerate(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    return glm::cross(b - a, c - a) == glm::vec3(0);
}

} // namespace

CanvasBatch::CanvasBatch()
    : _mesh(std::make_unique<Mesh>("Canvas Batch"))
{
}

CanvasBatch::~CanvasBatch() = default;

// The same object on every call; Gather and IsOwnMaterial rely on comparing its address.
Material& CanvasBatch::DefaultMaterial()
{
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

// Judged by identity, so a copy of one of these materials counts as foreign. Asking creates any of
// them that do not exist yet.
bool CanvasBatch::IsOwnMaterial(const Material* material)
{
    return material == &DefaultMaterial() || material == &UntexturedMaterial() || material == &OverlayMaterial(true)
        || material == &OverlayMaterial(false) || material == &OpaqueMaterial(false) || material == &OpaqueMaterial(true);
}

// Answers for the parts of the last build. The overlay forms neither test nor write depth, so a
// batch made only of them needs none.
bool CanvasBatch::NeedsDepth() const
{
    return std::any_of(_parts.begin(), _parts.end(), [](const Part& part) {
        const RenderState& state = part.material->shader().source().state;
        return state.depthTest != CompareFunction::Always || state.depthWrite;
    });
}

int CanvasBatch::vertexCount() const { return static_cast<int>(_positions.size()); }

// Records what Build compares with the previous frame and Rebuild draws from. Items whose graphic
// is gone, faded out or without indices are left out here, so later steps can use the graphic
// pointer directly.
void CanvasBatch::Gather(const CanvasDrawList& list, bool overlay)
{
    _items.clear();
    // The opaque form draws with a white tint: it stands in for the untextured one only while that one's
    // tint is white too.
    Material& untextured = overlay ? OverlayMaterial(false) : UntexturedMaterial();
    const Material::Value* tint = untextured.FindValue("_Color");
    // A material without a value of its own for the tint falls back to the shader's default, which
    // is white.
    const bool untexturedMayCover = !tint || tint->vector == glm::vec4(1);
    for (const CanvasDrawItem& item : list.items) {
        const Graphic* graphic = item.graphic.Get();
        if (!graphic || item.alpha <= 0 || graphic->Mesh().currentIndexCount() == 0)
            continue;
        ItemState state;
        state.graphic = graphic;
        // Lets a change inside the mesh be noticed without comparing vertices.
        state.meshVersion = graphic->meshVersion();
        state.key.material = graphic->material() ? graphic->material() : &DefaultMaterial();
        state.key.texture = graphic->mainTexture();
        // The default material in the form that suits the canvas; plain white needs no texture.
        if (state.key.material == &DefaultMaterial()) {
            // Only an untextured graphic can take the opaque form below, since a texture may carry
            // alpha of its own. Item alpha 1 with vertex alphas of 1 qualifies; an item alpha of
            // 0.5 keeps the blended form.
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

// Call whenever the list may have changed; an unchanged one costs only the gathering and the
// comparison.
void CanvasBatch::Build(const CanvasDrawList& list)
{
    _canvas = list.canvas;
    Canvas* canvas = list.canvas.Get();
    // With the canvas gone, the remembered state goes too, so that the next canvas is built from
    // the start.
    if (!canvas) {
        _parts.clear();
        _positions.clear();
        _colors.clear();
        _uvs.clear();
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
    // Only overlays are culled against the screen; for other canvases an empty value means that
    // everything is kept.
    _cull = overlay ? VisibleRegion(canvasToWorld) : std::nullopt;
    // The matrix is compared because vertices are stored relative to the canvas, and the region
    // because a resized screen may reveal graphics left out before.
    if (_built && canvas == _lastCanvas && canvasToWorld == _canvasToWorld && _cull == _lastCull && _items == _lastItems)
        return;
    _canvasToWorld = canvasToWorld;
    Rebuild(glm::inverse(canvasToWorld));
    _built = true;
    _lastCanvas = canvas;
    _lastCull = _cull;
    // After Rebuild, which still reads `_items`. The swap avoids a copy, and the next Gather
    // clears what it leaves there.
    _lastItems.swap(_items);
    ++_meshBuilds;
}

// Appends one graphic's vertices and surviving triangles to the staging arrays. The indices count
// from the entry's first vertex, not from the start of the arrays.
void CanvasBatch::Stage(const ItemState& state, const Graphic& graphic, const glm::mat4& worldToCanvas, Staged& entry)
{
    const VertexHelper& source = graphic.Mesh();
    const auto& vertices = source.Vertices();
    const auto& indices = source.Indices();
    const glm::mat4 toCanvas = worldToCanvas * state.localToWorld;
    // Fully transparent triangles change nothing with the UI's own blending; other materials may differ.
    const bool ownBlending = IsOwnMaterial(state.key.material);
    const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
    entry.firstVertex = static_cast<std::uint32_t>(_stagedPositions.size());
    entry.firstIndex = static_cast<std::uint32_t>(_stagedIndices.size());

    // Stages a triangle unless it would draw nothing. The entry's bounds grow from kept triangles
    // only, so invisible padding in a mesh causes no overlaps. Vertices of dropped triangles stay
    // staged until Rebuild passes them over.
    auto keep = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3& pa = _stagedPositions[entry.firstVertex + a];
        const glm::vec3& pb = _stagedPositions[entry.firstVertex + b];
        const glm::vec3& pc = _stagedPositions[entry.firstVertex + c];
        if (Degenerate(pa, pb, pc))
            return;
        if (ownBlending && _stagedColors[entry.firstVertex + a].a <= 0 && _stagedColors[entry.firstVertex + b].a <= 0
            && _stagedColors[entry.firstVertex + c].a <= 0)
            return;
        _stagedIndices.insert(_stagedIndices.end(), { a, b, c });
        entry.low = glm::min(entry.low, glm::min(glm::vec2(pa), glm::min(glm::vec2(pb), glm::vec2(pc))));
        entry.high = glm::max(entry.high, glm::max(glm::vec2(pa), glm::max(glm::vec2(pb), glm::vec2(pc))));
    };

    if (!state.clip) {
        for (const UIVertex& vertex : vertices) {
            _stagedPositions.push_back(glm::vec3(toCanvas * glm::vec4(vertex.position, 1)));
            // Vertex alpha 0.5 in an item of alpha 0.5 gives 0.25.
            _stagedColors.push_back({ glm::vec3(vertex.color), vertex.color.a * state.alpha });
            _stagedUvs.push_back(vertex.uv0);
        }
        // `t + 2` skips an incomplete triangle at the end, and the check below skips one whose
        // index is out of range.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::uint32_t a = indices[t];
            std::uint32_t b = indices[t + 1];
            std::uint32_t c = indices[t + 2];
            if (a < vertexCount && b < vertexCount && c < vertexCount)
                keep(a, b, c);
        }
    } else {
        // Masked: each triangle is cut to the clip rectangle and fanned again.
        const Rect& clip = *state.clip;
        std::array<ClipVertex, 3> corners;
        // Kept between calls for their capacity; the contents are overwritten for each triangle.
        static thread_local std::vector<ClipVertex> polygon;
        static thread_local std::vector<ClipVertex> scratch;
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
                out = { glm::vec3(toCanvas * glm::vec4(vertex.position, 1)), { glm::vec3(vertex.color), vertex.color.a * state.alpha },
                    vertex.uv0 };
                // A rectangle is convex, so three corners inside put the whole triangle inside and
                // the four cuts can be skipped.
                inside = inside && clip.Contains(glm::vec2(out.position));
            }
            if (!valid)
                continue;
            polygon.assign(corners.begin(), corners.end());
            if (!inside) {
                // Axis 0 is x and 1 is y; depth is not cut. Each cut works on the outcome of the
                // one before and adds at most one corner, so a triangle ends with seven at most.
                ClipAgainst(polygon, scratch, 0, clip.xMin(), false);
                ClipAgainst(polygon, scratch, 0, clip.xMax(), true);
                ClipAgainst(polygon, scratch, 1, clip.yMin(), false);
                ClipAgainst(polygon, scratch, 1, clip.yMax(), true);
            }
            // Nothing with an area is left once the triangle lies outside one of the sides.
            if (polygon.size() < 3)
                continue;
            // Each cut triangle gets vertices of its own, numbered from the entry's first.
            auto base = static_cast<std::uint32_t>(_stagedPositions.size()) - entry.firstVertex;
            for (const ClipVertex& v : polygon) {
                _stagedPositions.push_back(v.position);
                _stagedColors.push_back(v.color);
                _stagedUvs.push_back(v.uv);
            }
            // The cut shape is still convex, so a fan from its first corner fills it: five corners
            // at base 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14).
            for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i)
                keep(base, base + i, base + i + 1);
        }
    }
    entry.vertexCount = static_cast<std::uint32_t>(_stagedPositions.size()) - entry.firstVertex;
    entry.indexCount = static_cast<std::uint32_t>(_stagedIndices.size()) - entry.firstIndex;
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
        low = glm::min(low, entry.low);
        high = glm::max(high, entry.high);
    }
    constexpr int GRID = 32;
    // The lower limit avoids dividing by zero when all bounds share one x or y.
    const glm::vec2 cellSize = glm::max((high - low) / static_cast<float>(GRID), glm::vec2(1e-6f));
    _cells.resize(GRID * GRID);
    for (auto& cell : _cells)
        cell.clear();
    // Holds, for each graphic, the last later one compared with it, so a pair sharing several
    // cells is compared once. The start value matches no index.
    _visited.assign(count, static_cast<std::uint32_t>(-1));
    auto cellOf = [&](float value, float origin, float size) {
        float at = (value - origin) / size;
        // Written as a negation so that NaN also lands in cell 0. The far edge is clamped: over a
        // width of 640 a cell is 20 wide, 50 falls in cell 2, and 640 would be 32 but becomes 31.
        if (!(at >= 0))
            return 0;
        return std::min(GRID - 1, static_cast<int>(at));
    };
    // In draw order, so the depth of every earlier graphic is final when it is read.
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
                    // Boxes that only share an edge do not overlap.
                    bool overlaps = earlier.low.x < entry.high.x && entry.low.x < earlier.high.x
                        && earlier.low.y < entry.high.y && entry.low.y < earlier.high.y;
                    // Say A and C share a key and B has another. B over A gets depth 1, and C over
                    // B gets 2. If C overlaps A alone it stays at 0 and is drawn along with A.
                    if (overlaps)
                        entry.depth = std::max(entry.depth, earlier.depth + (earlier.keyId == entry.keyId ? 0 : 1));
                }
                // Added after the scan, so that a graphic does not meet itself.
                cell.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
}

void CanvasBatch::Rebuild(const glm::mat4& worldToCanvas)
{
    _staged.clear();
    _keys.clear();
    _stagedPositions.clear();
    _stagedColors.clear();
    _stagedUvs.clear();
    _stagedIndices.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const ItemState& state = _items[i];
        // A cheap test on the whole mesh spares the staging of graphics that are off the screen.
        if (_cull && !MayShow(*state.graphic, worldToCanvas * state.localToWorld, *_cull))
            continue;
        Staged entry;
        entry.item = i;
        Stage(state, *state.graphic, worldToCanvas, entry);
        // Tested again with the exact bounds, which clipping and dropped triangles may have
        // shrunk.
        bool visible = entry.indexCount > 0
            && (!_cull
                || !(entry.high.x < _cull->xMin() || entry.low.x > _cull->xMax() || entry.high.y < _cull->yMin()
                    || entry.low.y > _cull->yMax()));
        if (!visible) {
            // Cuts the arrays back to where this entry began, which works because it was the last
            // one added.
            _stagedPositions.resize(entry.firstVertex);
            _stagedColors.resize(entry.firstVertex);
            _stagedUvs.resize(entry.firstVertex);
            _stagedIndices.resize(entry.firstIndex);
            continue;
        }
        auto found = std::find_if(_keys.begin(), _keys.end(), [&](const Part& key) {
            return key.material == state.key.material && key.texture == state.key.texture;
        });
        // Keys are numbered by first appearance; when none matches, this is the index that the
        // push below fills.
        entry.keyId = static_cast<int>(found - _keys.begin());
        if (found == _keys.end())
            _keys.push_back(state.key);
        _staged.push_back(entry);
    }
    AssignDepths();

    _order.resize(_staged.size());
    std::iota(_order.begin(), _order.end(), std::size_t { 0 });
    // Lower levels come first and equal keys sit together within a level; the stable sort keeps
    // list order among equals. Four separate graphics with keys 0, 1, 0, 1 come out as 0, 0, 1, 1,
    // so two parts instead of four.
    std::stable_sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) {
        if (_staged[a].depth != _staged[b].depth)
            return _staged[a].depth < _staged[b].depth;
        return _staged[a].keyId < _staged[b].keyId;
    });

    // Emitted part by part, each graphic's vertices in the order its triangles first use them, so that
    // every sub-mesh draws from one contiguous range and unused vertices are left behind.
    _parts.clear();
    _positions.clear();
    _colors.clear();
    _uvs.clear();
    // Emptied but not removed, to keep their capacity; there may be more of these lists than
    // parts.
    for (auto& indices : _indices)
        indices.clear();
    for (std::size_t at : _order) {
        const Staged& entry = _staged[at];
        const Part& key = _keys[static_cast<std::size_t>(entry.keyId)];
        // Only the key is compared, not the depth, so a level that starts with the key the
        // previous one ended with continues the same part.
        if (_parts.empty() || _parts.back().material != key.material || _parts.back().texture != key.texture) {
            _parts.push_back(key);
            if (_indices.size() < _parts.size())
                _indices.resize(_parts.size());
        }
        auto& indices = _indices[_parts.size() - 1];
        // -1 marks a vertex not emitted yet.
        _remap.assign(entry.vertexCount, -1);
        for (std::uint32_t i = 0; i < entry.indexCount; ++i) {
            std::uint32_t local = _stagedIndices[entry.firstIndex + i];
            std::int32_t& mapped = _remap[local];
            // With 100 vertices already emitted, local indices 4, 5, 6, 4, 6, 7 become 100, 101,
            // 102, 100, 102, 103.
            if (mapped < 0) {
                mapped = static_cast<std::int32_t>(_positions.size());
                std::size_t from = entry.firstVertex + local;
                _positions.push_back(_stagedPositions[from]);
                _colors.push_back(_stagedColors[from]);
                _uvs.push_back(_stagedUvs[from]);
            }
            indices.push_back(static_cast<std::uint32_t>(mapped));
        }
    }
    _drawnGraphics = static_cast<int>(_staged.size());
    UploadToMesh();
}

void CanvasBatch::UploadToMesh()
{
    // The old triangles are emptied before the vertices are replaced, so that no leftover index
    // points past a shorter vertex list.
    _mesh->SetSubMeshCount(1);
    _mesh->SetTriangles({}, 0);
    _mesh->SetVertices(_positions);
    _mesh->SetColors(_colors);
    _mesh->SetUVs(0, _uvs);
    // At least one sub-mesh remains, even when nothing is visible.
    _mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(_parts.size())));
    for (std::size_t i = 0; i < _parts.size(); ++i)
        _mesh->SetTriangles(_indices[i], static_cast<int>(i));
}

} // namespace engine::ui
