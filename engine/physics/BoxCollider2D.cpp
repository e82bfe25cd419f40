/*
 * Gives the 2D contacts a box as a world centre and two half-extent vectors.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace engine {

void BoxCollider2D::Fields(FieldVisitor& visitor)
{
    Collider2D::Fields(visitor);
    visitor.Field("_size", _size);
}

Shape2D BoxCollider2D::WorldShape() const
{
    const glm::mat4& world = transform().localToWorldMatrix();
    glm::vec4 center = world * glm::vec4(offset(), 0, 1);
    // With w = 0 the translation drops out, leaving only rotation and scale; the centre uses w =
    // 1.
    glm::vec4 halfX = world * glm::vec4(_size.x * 0.5f, 0, 0, 0);
    glm::vec4 halfY = world * glm::vec4(0, _size.y * 0.5f, 0, 0);
    return Shape2D::Box({ center.x, center.y }, { halfX.x, halfX.y }, { halfY.x, halfY.y });
}

} // namespace engine
