/*
 * Marks the vertices of the graphic on the same object dirty when the effect is enabled, disabled
 * or destroyed, and does nothing where there is no graphic.
 */
#include "engine/ui/effects/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/Graphic.h"

namespace engine::ui {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::MarkGraphicDirty() const
{
    if (Graphic* target = graphic())
        target->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { MarkGraphicDirty(); }
void BaseMeshEffect::OnDisable() { MarkGraphicDirty(); }
void BaseMeshEffect::OnDestroy() { MarkGraphicDirty(); }

} // namespace engine::ui
