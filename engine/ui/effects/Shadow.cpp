#include "engine/ui/effects/Shadow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/VertexHelper.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The largest offset an effect takes; larger values are authoring slips.
constexpr float MAX_EFFECT_DISTANCE = 600;

} // namespace

void Shadow::SetEffectColor(glm::vec4 color)
{
    _effectColor = color;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(glm::vec2 distance)
{
    _effectDistance = glm::clamp(distance, glm::vec2(-MAX_EFFECT_DISTANCE), glm::vec2(MAX_EFFECT_DISTANCE));
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value)
{
    _useGraphicAlpha = value;
    MarkGraphicDirty();
}

void Shadow::AddCopy(VertexHelper& mesh, int originalCount, int originalIndexCount, glm::vec2 offset) const
{
    // Copies go in front of the vertex list so that they are drawn first, under the graphic; the
    // original vertices keep their order at the end.
    auto& vertices = mesh.Vertices();
    auto& indices = mesh.Indices();
    std::vector<UIVertex> copy(vertices.end() - originalCount, vertices.end());
    for (UIVertex& vertex : copy) {
        vertex.position += glm::vec3(offset, 0);
        float alpha = _useGraphicAlpha ? _effectColor.a * vertex.color.a : _effectColor.a;
        vertex.color = glm::vec4(glm::vec3(_effectColor), alpha);
    }
    vertices.insert(vertices.begin(), copy.begin(), copy.end());
    for (auto& index : indices)
        index += static_cast<std::uint32_t>(originalCount);
    // The copy's triangles are the original's, pointed at the new block at the front.
    auto originalStart = static_cast<std::uint32_t>(vertices.size() - originalCount);
    std::vector<std::uint32_t> copyIndices(indices.end() - originalIndexCount, indices.end());
    for (auto& index : copyIndices)
        index -= originalStart;
    indices.insert(indices.begin(), copyIndices.begin(), copyIndices.end());
}

void Shadow::ModifyMesh(VertexHelper& mesh)
{
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0)
        return;
    AddCopy(mesh, mesh.currentVertCount(), mesh.currentIndexCount(), _effectDistance);
}

void Shadow::Fields(FieldVisitor& visitor)
{
    BaseMeshEffect::Fields(visitor);
    visitor.Field("_effectColor", _effectColor);
    visitor.Field("_effectDistance", _effectDistance);
    visitor.Field("_useGraphicAlpha", _useGraphicAlpha);
}

} // namespace engine::ui
