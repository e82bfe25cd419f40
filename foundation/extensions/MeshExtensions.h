#pragma once

#include "foundation/extensions/MeshEdge.h"

#include "engine/render/Forward.h"

#include <glm/vec3.hpp>

#include <vector>

// Operations on meshes.
class MeshExtensions {
public:
    // Negates every normal and swaps the first two indices of every triangle of every sub-mesh, so the
    // mesh faces the other way. Returns the same mesh.
    static engine::Mesh& ReverseNormals(engine::Mesh& mesh);

    // The three edges of every triangle, sub-meshes in order, in the index list's order.
    static std::vector<MeshEdge> GetEdges(const engine::Mesh& mesh);
    // The edges used by one triangle only (an edge shared by two triangles runs both ways), in list order.
    static std::vector<MeshEdge> FindBoundary(std::vector<MeshEdge> edges);
    // The edges reordered so that each one starts where the one before it ends, as far as they chain.
    static std::vector<MeshEdge> SortEdges(std::vector<MeshEdge> edges);
    // The position of each boundary edge's first vertex, in chain order: the outline of a flat mesh.
    static std::vector<glm::vec3> GetEdgePath(const engine::Mesh& mesh);
};
