/*
 * Collects vertices and the indices that join them into triangles, and converts that pair to and
 * from a flat triangle list.
 */
#include "engine/ui/core/VertexHelper.h"

namespace engine::ui {

void VertexHelper::Clear()
{
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::AddTriangle(int index0, int index1, int index2)
{
    _indices.push_back(static_cast<std::uint32_t>(index0));
    _indices.push_back(static_cast<std::uint32_t>(index1));
    _indices.push_back(static_cast<std::uint32_t>(index2));
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad)
{
    int start = currentVertCount();
    for (const UIVertex& vertex : quad)
        _vertices.push_back(vertex);
    // The indices count from the vertices already there, so a quad added to a mesh of 4 gets the
    // triangles 4, 5, 6 and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax)
{
    AddUIVertexQuad(
        { UIVertex { { min.x, max.y, 0 }, color, { uvMin.x, uvMax.y } }, UIVertex { { max.x, max.y, 0 }, color, { uvMax.x, uvMax.y } },
            UIVertex { { max.x, min.y, 0 }, color, { uvMax.x, uvMin.y } }, UIVertex { { min.x, min.y, 0 }, color, { uvMin.x, uvMin.y } } });
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const
{
    stream.clear();
    stream.reserve(_indices.size());
    // A vertex is written once for each index that uses it, so a quad's 4 vertices come out as 6.
    for (std::uint32_t index : _indices)
        if (index < _vertices.size())
            stream.push_back(_vertices[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream)
{
    Clear();
    _vertices = stream;
    _indices.reserve(stream.size());
    // One or two vertices left after the last full triple stay in the list without a triangle: 7
    // vertices make 2 triangles.
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3)
        AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
}

} // namespace engine::ui
