/*
 * Turns a mesh inside out and traces its outline. The outline is a pipeline: GetEdges lists
 * directed triangle sides, FindBoundary strikes out the sides two triangles share, SortEdges
 * chains the rest, and GetEdgePath turns the chain into positions. Edges are matched by vertex
 * index, so vertices that share a position but not an index don't cancel out.
 */
#include "foundation/extensions/MeshExtensions.h"

#include "engine/render/Mesh.h"

#include <utility>

engine::Mesh& MeshExtensions::ReverseNormals(engine::Mesh& mesh)
{
    std::vector<glm::vec3> normals = mesh.normals();
    for (glm::vec3& normal : normals)
        normal = -normal;
    mesh.SetNormals(std::move(normals));
    // Negated normals change only the lighting; which side is drawn follows from the winding, so
    // (0, 1, 2) becomes (1, 0, 2).
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
        std::vector<std::uint32_t> triangles = mesh.GetTriangles(subMesh);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i], triangles[i + 1]);
        mesh.SetTriangles(std::move(triangles), subMesh);
    }
    return mesh;
}

std::vector<MeshEdge> MeshExtensions::GetEdges(const engine::Mesh& mesh)
{
    std::vector<MeshEdge> edges;
    // Runs on across sub-meshes: after a first one of 6 indices, the second one's first triangle
    // gets position 6, not 0.
    int position = 0;
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
        const std::vector<std::uint32_t>& triangles = mesh.GetTriangles(subMesh);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3, position += 3) {
            std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            edges.push_back({ a, b, position });
            edges.push_back({ b, c, position });
            edges.push_back({ c, a, position });
        }
    }
    return edges;
}

std::vector<MeshEdge> MeshExtensions::FindBoundary(std::vector<MeshEdge> edges)
{
    // From the back: a matched pair takes out the edge and its earlier twin, and the walk goes on two
    // places down, where the edge before the removed one now stands.
    for (int a = static_cast<int>(edges.size()) - 1; a > 0; --a) {
        for (int b = a - 1; b >= 0; --b) {
            const MeshEdge& later = edges[static_cast<std::size_t>(a)];
            const MeshEdge& earlier = edges[static_cast<std::size_t>(b)];
            if (earlier.v2 == later.v1 && earlier.v1 == later.v2) {
                // The later edge goes first, since removing the earlier one would shift it.
                edges.erase(edges.begin() + a);
                edges.erase(edges.begin() + b);
                --a;
                break;
            }
        }
    }
    return edges;
}

std::vector<MeshEdge> MeshExtensions::SortEdges(std::vector<MeshEdge> edges)
{
    const int count = static_cast<int>(edges.size());
    // Stops two short of the end, as the last edge has no other left to trade with. If nothing
    // starts at `end`, the next edge stays put and a new chain begins there.
    for (int p = 0; p < count - 2; ++p) {
        const std::uint32_t end = edges[static_cast<std::size_t>(p)].v2;
        for (int q = p + 1; q < count; ++q) {
            if (edges[static_cast<std::size_t>(q)].v1 == end) {
                if (q > p + 1)
                    std::swap(edges[static_cast<std::size_t>(p + 1)], edges[static_cast<std::size_t>(q)]);
                break;
            }
        }
    }
    return edges;
}

std::vector<glm::vec3> MeshExtensions::GetEdgePath(const engine::Mesh& mesh)
{
    // For triangles (0, 1, 2) and (2, 1, 3) the shared side 1-2 drops out and the path visits
    // vertices 0, 1, 3, 2.
    const std::vector<MeshEdge> boundary = SortEdges(FindBoundary(GetEdges(mesh)));
    const std::vector<glm::vec3>& vertices = mesh.vertices();
    std::vector<glm::vec3> path;
    path.reserve(boundary.size());
    for (const MeshEdge& edge : boundary)
        path.push_back(vertices[edge.v1]);
    return path;
}
