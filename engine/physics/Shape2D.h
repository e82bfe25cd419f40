#pragma once

#include "engine/physics/Bounds2D.h"

#include <glm/glm.hpp>

namespace engine {

// A collider's shape in world space, projected on the XY plane: a box (a parallelogram spanned by
// two half-axes around its centre, so rotated and scaled boxes stay exact) or a circle.
struct Shape2D {
    enum class Kind { Box, Circle };

    Kind kind = Kind::Box;
    glm::vec2 center { 0 };
    glm::vec2 halfAxisX { 0.5f, 0 }; // box only
    glm::vec2 halfAxisY { 0, 0.5f }; // box only
    float radius = 0;                // circle only
    Bounds2D bounds;

    static Shape2D Box(glm::vec2 center, glm::vec2 halfAxisX, glm::vec2 halfAxisY);
    static Shape2D Circle(glm::vec2 center, float radius);

    // Whether the shapes share an area. Shapes that only touch along an edge or at a point do not
    // overlap; a distance within a hundred-thousandth of their size counts as touching, so that
    // rounding never turns neighbours that share an edge into overlapping ones.
    static bool Overlap(const Shape2D& a, const Shape2D& b);
};

} // namespace engine
