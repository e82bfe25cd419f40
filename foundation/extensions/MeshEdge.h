#pragma once

#include <cstdint>

// One side of a triangle, from vertex v1 to vertex v2. triangleIndex is the position of the triangle's
// first index in the mesh's index list (0, 3, 6 ...).
struct MeshEdge {
    std::uint32_t v1 = 0;
    std::uint32_t v2 = 0;
    int triangleIndex = 0;

    friend bool operator==(const MeshEdge&, const MeshEdge&) = default;
};
