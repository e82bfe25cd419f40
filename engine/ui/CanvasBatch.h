#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UISystem.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
class Texture;
}

namespace engine::ui {

// The drawable form of one canvas draw list: one mesh in the canvas's local space with a sub-mesh per
// run of graphics that share a material and a texture. Graphics that do not overlap anything drawn
// with another material or texture between them are drawn together, so the order can differ from the
// hierarchy only where it cannot be seen. Vertex colours carry the canvas-group alpha; masked graphics
// are cut to their clip rectangle.
class CanvasBatch {
public:
    CanvasBatch();
    ~CanvasBatch();

    struct Part {
        Material* material = nullptr;
        Texture* texture = nullptr;
    };

    // Rebuilds from the list; the canvas's world matrix is read now.
    void Build(const CanvasDrawList& list);

    Mesh& mesh() { return *_mesh; }
    const std::vector<Part>& parts() const { return _parts; }
    const glm::mat4& canvasToWorld() const { return _canvasToWorld; }
    Ref<Canvas> canvas() const { return _canvas; }
    int vertexCount() const;

    // The material graphics without one of their own draw with (alpha-blended, vertex-coloured).
    static Material& DefaultMaterial();

private:
    std::unique_ptr<Mesh> _mesh;
    std::vector<Part> _parts;
    glm::mat4 _canvasToWorld { 1 };
    Ref<Canvas> _canvas;
    // Reused between builds.
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<std::vector<std::uint32_t>> _indices;
    std::vector<std::uint32_t> _stagedIndices;
};

} // namespace engine::ui
