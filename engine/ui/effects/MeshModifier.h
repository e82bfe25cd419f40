#pragma once

namespace engine::ui {

class VertexHelper;

// A component that sees and changes the mesh of the graphic on its object each time that graphic
// rebuilds, after the graphic has filled it. Modifiers run in component order; disabled ones are skipped.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

} // namespace engine::ui
