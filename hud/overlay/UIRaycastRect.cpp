/*
 * Leaves the mesh empty, so the graphic has nothing to draw.
 */
#include "hud/overlay/UIRaycastRect.h"

#include "engine/ui/core/VertexHelper.h"

void UIRaycastRect::OnPopulateMesh(engine::ui::VertexHelper& mesh) { mesh.Clear(); }
