#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/UISystem.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {

// The drawable form of one canvas draw list: one mesh in the canvas's local space with a sub-mesh per
// run of graphics that share a material and a texture. Graphics that do not overlap anything drawn
// with another material or texture between them are drawn together, so the order can differ from the
// hierarchy only where it cannot be seen. Untextured graphics that are fully opaque draw without
// blending. Vertex colours carry the canvas-group alpha; masked graphics
// are cut to their clip rectangle. What cannot change a pixel is left out: triangles of no area, fully
// transparent triangles of the UI's own materials and, on a screen overlay, graphics wholly off the
// screen. Each sub-mesh's vertices are contiguous. A list that would draw the same as the last build
// (same graphics and meshes, placement, alpha, clip, materials, textures and screen) keeps the mesh.
class CanvasBatch {
public:
    CanvasBatch();
    ~CanvasBatch();

    struct Part {
        Material* material = nullptr;
        Texture* texture = nullptr;

        friend bool operator==(const Part&, const Part&) = default;
    };

    // Rebuilds from the list when it differs from the last build; the canvas's world matrix is read now.
    void Build(const CanvasDrawList& list);

    Mesh& mesh() { return *_mesh; }
    const std::vector<Part>& parts() const { return _parts; }
    const glm::mat4& canvasToWorld() const { return _canvasToWorld; }
    Ref<Canvas> canvas() const { return _canvas; }
    int vertexCount() const;
    // How many times the mesh was made again (a build that found nothing changed does not count).
    std::uint64_t meshBuilds() const { return _meshBuilds; }
    // Graphics that put something into the mesh at the last rebuild.
    int drawnGraphicCount() const { return _drawnGraphics; }

    // The material graphics without one of their own draw with (alpha-blended, vertex-coloured):
    // "UI/Default".
    static Material& DefaultMaterial();
    // What the default material draws untextured graphics with: the same result without sampling a
    // plain white texture ("UI/Untextured").
    static Material& UntexturedMaterial();
    // The default material's form on screen overlays, which draw in canvas order without a depth test
    // ("UI/Overlay", and "UI/Overlay Untextured" for graphics without a texture).
    static Material& OverlayMaterial(bool textured);
    // The untextured form without blending, for graphics whose every vertex is fully opaque after the
    // canvas-group alpha: the same pixels as blending them ("UI/Opaque", "UI/Overlay Opaque").
    static Material& OpaqueMaterial(bool overlay);
    // Whether `material` is one of the above.
    static bool IsOwnMaterial(const Material* material);

    // Whether any part draws with a material that tests or writes depth.
    bool NeedsDepth() const;

private:
    // What one item draws, as far as the mesh depends on it.
    struct ItemState {
        const Graphic* graphic = nullptr;
        std::uint64_t meshVersion = 0;
        Part key;
        glm::mat4 localToWorld { 1 };
        float alpha = 1;
        std::optional<Rect> clip;

        friend bool operator==(const ItemState&, const ItemState&) = default;
    };
    // One graphic's triangles in canvas space, before they are sorted into parts.
    struct Staged {
        std::size_t item = 0;
        int keyId = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        glm::vec2 low { 1e30f };
        glm::vec2 high { -1e30f };
        int depth = 0;
    };

    void Gather(const CanvasDrawList& list, bool overlay);
    void Rebuild(const glm::mat4& worldToCanvas);
    void Stage(const ItemState& state, const Graphic& graphic, const glm::mat4& toCanvas, Staged& entry);
    // Makes room for that many more staged vertices and indices.
    void ReserveStaged(std::size_t vertices, std::size_t indices);
    void AssignDepths();
    void UploadToMesh();

    std::unique_ptr<Mesh> _mesh;
    std::vector<Part> _parts;
    glm::mat4 _canvasToWorld { 1 };
    Ref<Canvas> _canvas;
    std::uint64_t _meshBuilds = 0;
    int _drawnGraphics = 0;
    int _vertexCount = 0;

    // The last build's inputs, to tell whether the next list changes anything.
    bool _built = false;
    std::vector<ItemState> _items;
    std::vector<ItemState> _lastItems;
    const Canvas* _lastCanvas = nullptr;
    std::optional<Rect> _cull;
    std::optional<Rect> _lastCull;

    // The mesh's channels while they are filled.
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<std::vector<std::uint32_t>> _indices;
    std::vector<std::size_t> _partIndexCounts;

    // Reused between builds. The staged buffers only grow; the counts say how much of them is in use.
    std::vector<Staged> _staged;
    std::vector<Part> _keys;
    std::vector<std::size_t> _order;
    std::vector<glm::vec3> _stagedPositions;
    std::vector<glm::vec4> _stagedColors;
    std::vector<glm::vec2> _stagedUvs;
    std::vector<std::uint32_t> _stagedIndices;
    std::uint32_t _stagedVertexCount = 0;
    std::uint32_t _stagedIndexCount = 0;
    std::vector<std::int32_t> _remap;
    std::vector<glm::vec3> _placed;
    std::array<const Material*, 6> _ownMaterials {};
    std::vector<std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _visited;
};

} // namespace engine::ui
