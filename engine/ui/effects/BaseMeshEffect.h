#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Forward.h"
#include "engine/ui/effects/MeshModifier.h"

namespace engine::ui {

// A mesh modifier component: it finds the graphic on its object and asks it to rebuild whenever the
// effect is switched on or off or changes.
class BaseMeshEffect : public Component, public MeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;

    // Asks the graphic to rebuild its mesh (the effect changed).
    void MarkGraphicDirty() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine::ui
