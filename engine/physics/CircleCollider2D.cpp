/*
 * Turns a local radius and offset into a world circle; scales of 2 and -3 give a factor of 3, so
 * it stays round.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::Fields(FieldVisitor& visitor)
{
    Collider2D::Fields(visitor);
    visitor.Field("_radius", _radius);
}

Shape2D CircleCollider2D::WorldShape() const
{
    glm::vec3 scale = transform().lossyScale();
    return Shape2D::Circle(WorldCenter(), _radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

} // namespace engine
