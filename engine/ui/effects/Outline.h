#pragma once

#include "engine/ui/effects/Shadow.h"

namespace engine::ui {

// Draws four copies of the graphic's mesh underneath it, offset diagonally by `effectDistance`.
class Outline : public Shadow {
public:
    Outline() = default;
    void ModifyMesh(VertexHelper& mesh) override;
};

} // namespace engine::ui
