/*
 * Lays four copies of the mesh on the diagonals through the base class's AddCopy.
 */
#include "engine/ui/effects/Outline.h"

#include "engine/ui/core/VertexHelper.h"

namespace engine::ui {

void Outline::ModifyMesh(VertexHelper& mesh)
{
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0)
        return;
    // Taken before the first copy, because each AddCopy grows the mesh; it copies from the end of
    // the lists, where the original stays.
    int count = mesh.currentVertCount();
    int indexCount = mesh.currentIndexCount();
    glm::vec2 distance = effectDistance();
    for (glm::vec2 sign : { glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1) })
        AddCopy(mesh, count, indexCount, distance * sign);
}

} // namespace engine::ui
