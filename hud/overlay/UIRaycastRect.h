#pragma once

#include "engine/ui/core/Graphic.h"

// An invisible touch area: it draws nothing, yet catches touches over its rectangle.
class UIRaycastRect : public engine::ui::Graphic {
public:
    UIRaycastRect() = default;

    void SetVerticesDirty() override { }
    void SetMaterialDirty() override { }

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& mesh) override;
};
