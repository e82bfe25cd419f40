#pragma once

#include "engine/ui/core/UIVertex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine::ui {

// The mesh a graphic builds: vertices and triangles by index. Quads are added as four vertices in the
// order top left, top right, bottom right, bottom left, and two triangles (0, 1, 2) and (2, 3, 0).
class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(glm::vec3 position, glm::vec4 color, glm::vec2 uv0) { _vertices.push_back({ position, color, uv0 }); }
    void AddTriangle(int index0, int index1, int index2);
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Adds the quad with corners `min` (bottom left) and `max` (top right) and matching texture corners.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax);

    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = _vertices.at(index); }
    void SetUIVertex(const UIVertex& vertex, int index) { _vertices.at(index) = vertex; }

    // The mesh as a triangle list: three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the mesh by a triangle list.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    std::vector<UIVertex>& Vertices() { return _vertices; }
    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    std::vector<std::uint32_t>& Indices() { return _indices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

} // namespace engine::ui
