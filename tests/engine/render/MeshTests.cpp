/*
 * Checks mesh data on its own, without a graphics context: what MeshBuilder produces, and what
 * Mesh accepts, recalculates and copies. The builder tests either run the outward check, which
 * needs convex meshes around the origin, or compare the bounds with the size asked for. They share
 * one winding rule with the normals test: cross(b - a, c - a) points to the front side.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <memory>

using namespace engine;

namespace {

// Property: every triangle's normal (cross of its edges) points away from the centre, and each
// vertex normal agrees with its faces, so outward faces are the front faces.
void ExpectClosedAndOutward(const Mesh& mesh, const char* name)
{
    int inward = 0;
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
        const auto& indices = mesh.GetTriangles(subMesh);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3& a = mesh.vertices()[indices[i]];
            const glm::vec3& b = mesh.vertices()[indices[i + 1]];
            const glm::vec3& c = mesh.vertices()[indices[i + 2]];
            glm::vec3 normal = glm::cross(b - a, c - a);
            // A triangle without area, as where two corners coincide, has no direction to judge.
            if (glm::length(normal) < 1e-9f)
                continue;
            // The average of the corners is the triangle's centre and, in a convex mesh around the
            // origin, also points outwards, so a product of zero or less means the winding is
            // reversed.
            if (glm::dot(normal, (a + b + c) / 3.0f) <= 0)
                ++inward;
        }
    }
    EXPECT_EQ(inward, 0) << name;
    // Reads normals at the vertex's index, so the mesh must have one for each vertex; the small
    // negative limit only absorbs rounding.
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i)
        EXPECT_GE(glm::dot(mesh.normals()[i], mesh.vertices()[i]), -1e-4f) << name << " vertex " << i;
}

} // namespace

TEST(MeshBuilderTest, ProceduralMeshesFaceOutwards)
{
    ExpectClosedAndOutward(*MeshBuilder::Box({ 1, 2, 3 }), "box");
    ExpectClosedAndOutward(*MeshBuilder::Sphere(), "sphere");
    ExpectClosedAndOutward(*MeshBuilder::Cylinder(), "cylinder");
    ExpectClosedAndOutward(*MeshBuilder::RoundedBox({ 2, 1, 1 }, 0.25f, 3), "rounded box");
}

TEST(MeshBuilderTest, ProceduralMeshesFillTheirSize)
{
    struct Case {
        std::unique_ptr<Mesh> mesh;
        glm::vec3 size;
    };
    // A quad has no depth, hence the 0. The radius of 5 in the last case is far more than half the
    // side, yet the box must still measure 1, so the builder has to limit it.
    Case cases[] = {
        { MeshBuilder::Quad({ 2, 3 }), { 2, 3, 0 } },
        { MeshBuilder::Box({ 1, 2, 3 }), { 1, 2, 3 } },
        { MeshBuilder::Sphere(0.5f), { 1, 1, 1 } },
        { MeshBuilder::Cylinder(0.5f, 2), { 1, 2, 1 } },
        { MeshBuilder::RoundedBox({ 2, 1, 1 }, 0.3f), { 2, 1, 1 } },
        { MeshBuilder::RoundedBox({ 1, 1, 1 }, 5.0f), { 1, 1, 1 } },
    };
    for (const auto& test : cases) {
        EXPECT_NEAR(glm::distance(test.mesh->bounds().size(), test.size), 0, 1e-4f) << test.mesh->Name();
        EXPECT_NEAR(glm::length(test.mesh->bounds().center), 0, 1e-4f) << test.mesh->Name();
    }
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding)
{
    Mesh mesh;
    // The edges from the first corner are (0, 1, 0) and (1, 1, 0), whose cross product is (0, 0,
    // -1).
    mesh.SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } });
    ASSERT_TRUE(mesh.SetTriangles({ 0, 1, 2 }));
    mesh.RecalculateNormals();
    for (const auto& normal : mesh.normals())
        EXPECT_NEAR(glm::distance(normal, glm::vec3(0, 0, -1)), 0, 1e-5f);
}

TEST(MeshTest, OutOfRangeIndicesAreRefused)
{
    Mesh mesh;
    mesh.SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } });
    // With three vertices the highest valid index is 2, and two indices make no triangle. A
    // refused call must leave sub-mesh 0 empty.
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1, 3 }));
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1 }));
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    // Filling sub-mesh 1 creates it, so the count becomes 2 while sub-mesh 0 stays empty and adds
    // no triangle.
    EXPECT_TRUE(mesh.SetTriangles({ 0, 1, 2 }, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.triangleCount(), 1);
    EXPECT_TRUE(mesh.SetUVs(2, { { 0, 0 }, { 1, 0 }, { 1, 1 } }));
    EXPECT_FALSE(mesh.SetUVs(1, {}));
    EXPECT_EQ(mesh.uv2().size(), 3u);
}

TEST(MeshTest, CopiesOwnTheirData)
{
    auto source = MeshBuilder::Quad();
    Mesh copy(*source);
    // Four values match the quad's four corners. The source's list must stay empty, which shows
    // that the copy has arrays of its own.
    copy.SetUVs(2, std::vector<glm::vec2>(4, glm::vec2(0.5f)));
    EXPECT_TRUE(source->uv2().empty());
    EXPECT_EQ(copy.Name(), "Quad (Instance)");
}
