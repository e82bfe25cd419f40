/*
 * Builds a flat, subdivided rectangle in the XZ plane, centred on the origin, as a mesh owned by
 * the caller.
 */
#include "foundation/math/Geometry.h"

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

std::unique_ptr<engine::Mesh> Geometry::CreatePlane(const glm::vec2& size, Int2 quality)
{
    auto mesh = std::make_unique<engine::Mesh>(PLANE_NAME);
    // Fewer than one cell on either axis gives a named mesh without geometry, and the divisions
    // below never see 0.
    if (quality.x < 1 || quality.y < 1)
        return mesh;

    const float qualityX = static_cast<float>(quality.x);
    const float qualityY = static_cast<float>(quality.y);
    const glm::vec2 cell(size.x / qualityX, size.y / qualityY);
    // Half the size, subtracted from each vertex: a 10 by 4 plane runs from -5 to 5 in x and -2 to
    // 2 in z.
    const glm::vec3 offset = glm::vec3(size.x, 0.f, size.y) / 2.f;
    const std::size_t cells = static_cast<std::size_t>(quality.x) * static_cast<std::size_t>(quality.y);

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;
    // Neighbouring cells share no vertices: a 2 by 3 grid has 6 cells, 24 vertices and 36 indices.
    vertices.reserve(cells * 4);
    uvs.reserve(cells * 4);
    triangles.reserve(cells * 6);
    for (int i = 0; i < quality.x; ++i) {
        const float x0 = static_cast<float>(i);
        const float x1 = static_cast<float>(i + 1);
        for (int j = 0; j < quality.y; ++j) {
            const float y0 = static_cast<float>(j);
            const float y1 = static_cast<float>(j + 1);
            // Must be read before the four corners are added, as the triangle indices count from
            // it.
            const auto first = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(glm::vec3(cell.x * x0, 0.f, cell.y * y0) - offset);
            vertices.push_back(glm::vec3(cell.x * x1, 0.f, cell.y * y0) - offset);
            vertices.push_back(glm::vec3(cell.x * x0, 0.f, cell.y * y1) - offset);
            vertices.push_back(glm::vec3(cell.x * x1, 0.f, cell.y * y1) - offset);
            uvs.emplace_back(x0 / qualityX, y0 / qualityY);
            uvs.emplace_back(x1 / qualityX, y0 / qualityY);
            uvs.emplace_back(x0 / qualityX, y1 / qualityY);
            uvs.emplace_back(x1 / qualityX, y1 / qualityY);
            // Both triangles share the diagonal and wind the same way, so by the right-hand rule
            // both face +Y.
            triangles.insert(triangles.end(), { first + 3, first + 1, first, first, first + 2, first + 3 });
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    // Normals depend on the positions and triangles, so this comes after both are set.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
