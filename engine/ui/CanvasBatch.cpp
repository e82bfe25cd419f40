#include "engine/ui/CanvasBatch.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

struct ClipVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return { a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t };
}

// Cuts a polygon to one side of an axis-aligned line: keeps coordinate `axis` >= bound (or <= with `upper`).
void ClipAgainst(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, int axis, float bound, bool upper)
{
    scratch.clear();
    auto inside = [&](const ClipVertex& v) { return upper ? v.position[axis] <= bound : v.position[axis] >= bound; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        bool inA = inside(a);
        bool inB = inside(b);
        if (inA)
            scratch.push_back(a);
        if (inA != inB) {
            float t = (bound - a.position[axis]) / (b.position[axis] - a.position[axis]);
            scratch.push_back(Lerp(a, b, t));
        }
    }
    polygon.swap(scratch);
}

} // namespace

CanvasBatch::CanvasBatch()
    : _mesh(std::make_unique<Mesh>("Canvas Batch"))
{
}

CanvasBatch::~CanvasBatch() = default;

Material& CanvasBatch::DefaultMaterial() { return SpriteRenderer::DefaultMaterial(); }

int CanvasBatch::vertexCount() const { return static_cast<int>(_positions.size()); }

void CanvasBatch::Build(const CanvasDrawList& list)
{
    _canvas = list.canvas;
    _parts.clear();
    _positions.clear();
    _colors.clear();
    _uvs.clear();
    for (auto& indices : _indices)
        indices.clear();
    Canvas* canvas = list.canvas.Get();
    if (!canvas) {
        _mesh->Clear();
        return;
    }
    _canvasToWorld = canvas->transform().localToWorldMatrix();
    glm::mat4 worldToCanvas = glm::inverse(_canvasToWorld);

    // Stage every graphic's geometry in canvas space, with its bounds and what it draws with.
    struct Staged {
        Part key;
        int keyId = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        glm::vec2 low { 1e30f };
        glm::vec2 high { -1e30f };
        int depth = 0;
    };
    std::vector<Staged> staged;
    staged.reserve(list.items.size());
    _stagedIndices.clear();
    std::vector<Part> keys;
    std::vector<ClipVertex> polygon;
    std::vector<ClipVertex> scratch;
    for (const CanvasDrawItem& item : list.items) {
        Graphic* graphic = item.graphic.Get();
        if (!graphic || item.alpha <= 0)
            continue;
        const VertexHelper& source = graphic->Mesh();
        if (source.currentIndexCount() == 0)
            continue;
        Staged entry;
        entry.key.material = graphic->material() ? graphic->material() : &DefaultMaterial();
        entry.key.texture = graphic->mainTexture();
        auto found = std::find_if(keys.begin(), keys.end(), [&](const Part& key) {
            return key.material == entry.key.material && key.texture == entry.key.texture;
        });
        entry.keyId = static_cast<int>(found - keys.begin());
        if (found == keys.end())
            keys.push_back(entry.key);
        entry.firstVertex = static_cast<std::uint32_t>(_positions.size());
        entry.firstIndex = static_cast<std::uint32_t>(_stagedIndices.size());
        glm::mat4 toCanvas = worldToCanvas * item.localToWorld;
        const auto& vertices = source.Vertices();
        const auto& sourceIndices = source.Indices();
        auto add = [&](const glm::vec3& position, const glm::vec4& color, const glm::vec2& uv) {
            _positions.push_back(position);
            _colors.push_back(color);
            _uvs.push_back(uv);
            entry.low = glm::min(entry.low, glm::vec2(position));
            entry.high = glm::max(entry.high, glm::vec2(position));
        };
        if (!item.clip) {
            for (const UIVertex& vertex : vertices)
                add(glm::vec3(toCanvas * glm::vec4(vertex.position, 1)), { glm::vec3(vertex.color), vertex.color.a * item.alpha },
                    vertex.uv0);
            for (std::uint32_t index : sourceIndices)
                _stagedIndices.push_back(index);
        } else {
            // Masked: each triangle is cut to the clip rectangle and fanned again.
            const Rect& clip = *item.clip;
            for (std::size_t t = 0; t + 2 < sourceIndices.size(); t += 3) {
                polygon.clear();
                for (int corner = 0; corner < 3; ++corner) {
                    const UIVertex& vertex = vertices[sourceIndices[t + corner]];
                    polygon.push_back({ glm::vec3(toCanvas * glm::vec4(vertex.position, 1)),
                        { glm::vec3(vertex.color), vertex.color.a * item.alpha }, vertex.uv0 });
                }
                bool inside = true;
                for (const ClipVertex& v : polygon)
                    inside = inside && clip.Contains(glm::vec2(v.position));
                if (!inside) {
                    ClipAgainst(polygon, scratch, 0, clip.xMin(), false);
                    ClipAgainst(polygon, scratch, 0, clip.xMax(), true);
                    ClipAgainst(polygon, scratch, 1, clip.yMin(), false);
                    ClipAgainst(polygon, scratch, 1, clip.yMax(), true);
                }
                if (polygon.size() < 3)
                    continue;
                auto base = static_cast<std::uint32_t>(_positions.size()) - entry.firstVertex;
                for (const ClipVertex& v : polygon)
                    add(v.position, v.color, v.uv);
                for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i)
                    _stagedIndices.insert(_stagedIndices.end(), { base, base + i, base + i + 1 });
            }
        }
        entry.indexCount = static_cast<std::uint32_t>(_stagedIndices.size()) - entry.firstIndex;
        if (entry.indexCount == 0)
            continue;
        // Batching: a graphic may be drawn together with earlier ones of its material and texture unless
        // it overlaps something drawn with another; each such overlap puts it one level higher.
        for (const Staged& earlier : staged) {
            bool overlaps = earlier.low.x < entry.high.x && entry.low.x < earlier.high.x && earlier.low.y < entry.high.y
                && entry.low.y < earlier.high.y;
            if (overlaps)
                entry.depth = std::max(entry.depth, earlier.depth + (earlier.keyId == entry.keyId ? 0 : 1));
        }
        staged.push_back(entry);
    }

    std::vector<std::size_t> order(staged.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (staged[a].depth != staged[b].depth)
            return staged[a].depth < staged[b].depth;
        return staged[a].keyId < staged[b].keyId;
    });
    for (std::size_t at : order) {
        const Staged& entry = staged[at];
        if (_parts.empty() || _parts.back().material != entry.key.material || _parts.back().texture != entry.key.texture) {
            _parts.push_back(entry.key);
            if (_indices.size() < _parts.size())
                _indices.resize(_parts.size());
        }
        auto& indices = _indices[_parts.size() - 1];
        for (std::uint32_t i = 0; i < entry.indexCount; ++i)
            indices.push_back(entry.firstVertex + _stagedIndices[entry.firstIndex + i]);
    }

    _mesh->SetSubMeshCount(1);
    _mesh->SetTriangles({}, 0);
    _mesh->SetVertices(_positions);
    _mesh->SetColors(_colors);
    _mesh->SetUVs(0, _uvs);
    _mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(_parts.size())));
    for (std::size_t i = 0; i < _parts.size(); ++i)
        _mesh->SetTriangles(_indices[i], static_cast<int>(i));
}

} // namespace engine::ui
