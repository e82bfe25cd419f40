/*
 * Builds flat grid meshes and checks their corners, texture coordinates, triangles and bounds. One
 * small plane is compared number by number, a larger one is checked by rules that hold for any
 * cell count, and unusable cell counts must give an empty mesh. The tests use mesh data alone and
 * need no running engine.
 */
#include "engine/render/Mesh.h"
#include "foundation/math/Geometry.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace {

TEST(GeometryTest, APlaneIsAGridOfCellsWithTheirOwnCorners)
{
    // 2 x 1 cells over 4 x 2 units: cells of 2 x 2, the grid centred on the origin.
    auto mesh = Geometry::CreatePlane({ 4.f, 2.f }, Int2(2, 1));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "[PLANE]");
    // Cells don't share corners: (0, 0, -1) and (0, 0, 1) appear in both, which gives 8 vertices
    // instead of 6.
    const std::vector<glm::vec3> vertices {
        { -2, 0, -1 }, { 0, 0, -1 }, { -2, 0, 1 }, { 0, 0, 1 }, // cell (0, 0)
        { 0, 0, -1 }, { 2, 0, -1 }, { 0, 0, 1 }, { 2, 0, 1 },   // cell (1, 0)
    };
    EXPECT_EQ(mesh->vertices(), vertices);
    const std::vector<glm::vec2> uvs {
        { 0, 0 },
        { 0.5f, 0 },
        { 0, 1 },
        { 0.5f, 1 },
        { 0.5f, 0 },
        { 1, 0 },
        { 0.5f, 1 },
        { 1, 1 },
    };
    EXPECT_EQ(mesh->uv(), uvs);
    // Each cell takes six indices, and the second cell repeats the first with 4 added. The winding
    // decides which side faces up: for 3, 1, 0 the cross product of the edges has y = 4.
    const std::vector<std::uint32_t> triangles { 3, 1, 0, 0, 2, 3, 7, 5, 4, 4, 6, 7 };
    EXPECT_EQ(mesh->GetTriangles(0), triangles);
    EXPECT_EQ(mesh->bounds().center, glm::vec3(0));
    EXPECT_EQ(mesh->bounds().size(), glm::vec3(4, 0, 2));
}

TEST(GeometryTest, EveryTriangleAndNormalFacesUp)
{
    auto mesh = Geometry::CreatePlane({ 3.f, 5.f }, Int2(3, 4));
    ASSERT_EQ(mesh->vertexCount(), 3 * 4 * 4);
    const auto& vertices = mesh->vertices();
    const auto& triangles = mesh->GetTriangles(0);
    ASSERT_EQ(triangles.size(), 3u * 4u * 6u);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        glm::vec3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
        glm::vec3 facing = glm::cross(b - a, c - a);
        EXPECT_GT(facing.y, 0.f) << "triangle " << i / 3;
        // The cross product's length is twice the triangle's area, which equals the area of one
        // cell.
        EXPECT_FLOAT_EQ(glm::length(facing), 1.f * 1.25f); // one cell: 3 / 3 by 5 / 4
    }
    for (const glm::vec3& normal : mesh->normals())
        EXPECT_EQ(normal, glm::vec3(0, 1, 0));
    // The texture covers the plane once, whatever the cell count.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Vertex x runs from -1.5 to 1.5, so dividing by the width and adding 0.5 gives 0 to 1.
        EXPECT_FLOAT_EQ(mesh->uv()[i].x, vertices[i].x / 3.f + 0.5f);
        EXPECT_FLOAT_EQ(mesh->uv()[i].y, vertices[i].z / 5.f + 0.5f);
    }
}

TEST(GeometryTest, AQualityBelowOneGivesAnEmptyPlane)
{
    // One axis below 1 is enough to leave no cells. The result is still a named mesh and not null,
    // so callers can use it without a special case.
    for (Int2 quality : { Int2(0, 3), Int2(3, 0), Int2(-1, -1) }) {
        auto mesh = Geometry::CreatePlane({ 1.f, 1.f }, quality);
        EXPECT_EQ(mesh->Name(), "[PLANE]");
        EXPECT_EQ(mesh->vertexCount(), 0);
        EXPECT_EQ(mesh->triangleCount(), 0);
    }
}

} // namespace
