#pragma once

#include "engine/ui/effects/BaseMeshEffect.h"

#include <glm/glm.hpp>

namespace engine::ui {

// Draws a copy of the graphic's mesh underneath it, offset by `effectDistance` in the effect colour.
class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;

    glm::vec4 effectColor() const { return _effectColor; }
    void SetEffectColor(glm::vec4 color);
    glm::vec2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(glm::vec2 distance);
    // When set, the copy's alpha is the effect alpha times each vertex's alpha.
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& mesh) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    // Puts one offset copy of the first `originalCount` vertices (with their triangles) in front of the mesh.
    void AddCopy(VertexHelper& mesh, int originalCount, int originalIndexCount, glm::vec2 offset) const;

private:
    glm::vec4 _effectColor { 0, 0, 0, 0.5f };
    glm::vec2 _effectDistance { 1, -1 };
    bool _useGraphicAlpha = true;
};

} // namespace engine::ui
