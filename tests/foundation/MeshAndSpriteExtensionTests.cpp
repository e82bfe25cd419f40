/*
 * Checks the mesh, sprite and scene object helpers on data small enough to follow by hand. The
 * mesh cases mostly start from SharedGrid and follow its triangles through edge listing, boundary
 * search and chaining into an outline. The sprite cases cut pictures out of a 4 x 4 texture whose
 * pixels tell their own position, and the fixture clears the helper's picture cache before and
 * after each of them. The collider cases place boxes in a small hierarchy and compare the box that
 * takes them all in.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/extensions/MeshExtensions.h"
#include "foundation/extensions/SceneObjectExtensions.h"
#include "foundation/extensions/SpriteExtensions.h"
#include "tests/support/RuntimeTest.h"

#include <glm/glm.hpp>

#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::Color32;
using engine::GameObject;

// A grid of w x h unit cells whose neighbours share their corners (vertex x + (w + 1) * y).
engine::Mesh SharedGrid(int w, int h)
{
    engine::Mesh mesh("grid");
    std::vector<glm::vec3> vertices;
    // Both loops include their upper limit, since w cells in a row need w + 1 corners. The index
    // formula in at() relies on x running fastest here.
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            vertices.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.f);
    std::vector<std::uint32_t> triangles;
    auto at = [w](int x, int y) { return static_cast<std::uint32_t>(x + (w + 1) * y); };
    // Each cell is split along the diagonal from (x, y) to (x + 1, y + 1), and both halves run
    // counter-clockwise. Neighbouring triangles therefore cross a shared edge in opposite
    // directions. For a single cell the list is 0, 1, 3, 0, 3, 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            triangles.insert(triangles.end(), { at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y), at(x + 1, y + 1), at(x, y + 1) });
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    return mesh;
}

TEST(MeshExtensionsTest, TheEdgePathOfASquareRunsRoundItsCorners)
{
    engine::Mesh square = SharedGrid(1, 1);
    auto edges = MeshExtensions::GetEdges(square);
    // Two triangles give three edges each, so the diagonal is listed twice. The third number of an
    // edge is where its triangle starts in the index list: edge 3 is the first of the triangle at
    // offset 3.
    ASSERT_EQ(edges.size(), 6u);
    EXPECT_EQ(edges[3], (MeshEdge { 0, 3, 3 }));
    // The diagonal occurs as 3 to 0 and as 0 to 3 and drops out, which leaves the four outer
    // edges. The path then takes the start vertex of each: 0, 1, 3, 2.
    EXPECT_EQ(MeshExtensions::FindBoundary(edges), (std::vector<MeshEdge> { { 0, 1, 0 }, { 1, 3, 0 }, { 3, 2, 3 }, { 2, 0, 3 } }));
    EXPECT_EQ(MeshExtensions::GetEdgePath(square), (std::vector<glm::vec3> { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } }));
}

TEST(MeshExtensionsTest, EdgesAreChainedEndToStart)
{
    // Sorting keeps the first edge and then looks for the one that starts where the last ended:
    // 0-1, 1-2, 2-3, 3-0. The third number travels with its edge.
    std::vector<MeshEdge> shuffled { { 0, 1, 0 }, { 2, 3, 0 }, { 3, 0, 3 }, { 1, 2, 3 } };
    EXPECT_EQ(MeshExtensions::SortEdges(shuffled), (std::vector<MeshEdge> { { 0, 1, 0 }, { 1, 2, 3 }, { 2, 3, 0 }, { 3, 0, 3 } }));
    EXPECT_TRUE(MeshExtensions::SortEdges({}).empty());
    EXPECT_TRUE(MeshExtensions::GetEdgePath(engine::Mesh("empty")).empty());
}

TEST(MeshExtensionsTest, TheEdgePathOfAGridIsItsOutline)
{
    // The sizes cover a strip without inner vertices and grids that have some, which must stay out
    // of the path. A 4 x 3 grid has an outline of 2 * (4 + 3) = 14 unit steps.
    for (auto [w, h] : { std::pair { 3, 1 }, std::pair { 2, 2 }, std::pair { 4, 3 } }) {
        engine::Mesh grid = SharedGrid(w, h);
        std::vector<glm::vec3> path = MeshExtensions::GetEdgePath(grid);
        ASSERT_EQ(path.size(), static_cast<std::size_t>(2 * (w + h))) << w << "x" << h;
        std::set<std::pair<float, float>> distinct;
        float twiceArea = 0.f;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const glm::vec3& a = path[i];
            // The index wraps so that the closing step from the last point to the first is checked
            // as well.
            const glm::vec3& b = path[(i + 1) % path.size()];
            distinct.insert({ a.x, a.y });
            EXPECT_FLOAT_EQ(glm::distance(a, b), 1.f) << w << "x" << h << " step " << i;
            EXPECT_TRUE(a.x == 0 || a.y == 0 || a.x == static_cast<float>(w) || a.y == static_cast<float>(h));
            // This is the shoelace sum, twice the signed area enclosed. Its sign depends on the
            // direction of travel, hence the absolute value below; for 4 x 3 it must come to 24 /
            // 2 = 12, which a path with a shortcut would miss.
            twiceArea += a.x * b.y - b.x * a.y;
        }
        EXPECT_EQ(distinct.size(), path.size());
        EXPECT_FLOAT_EQ(std::abs(twiceArea) / 2.f, static_cast<float>(w * h));
    }
}

TEST(MeshExtensionsTest, ReverseNormalsTurnsEveryTriangleAndNormal)
{
    engine::Mesh mesh = SharedGrid(2, 1);
    mesh.RecalculateNormals();
    // With two submeshes the test can tell whether the reversal reaches every index list or just
    // the first.
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({ 0, 1, 4, 0, 4, 3 }, 0);
    mesh.SetTriangles({ 1, 2, 5 }, 1);
    // A copy, because the mesh is changed in place and the old normals are needed for the
    // comparison.
    std::vector<glm::vec3> normals = mesh.normals();
    engine::Mesh& same = MeshExtensions::ReverseNormals(mesh);
    EXPECT_EQ(&same, &mesh);
    // Swapping the first two indices of a triangle turns its winding: 0, 1, 4 becomes 1, 0, 4.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t> { 1, 0, 4, 4, 0, 3 }));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<std::uint32_t> { 2, 1, 5 }));
    ASSERT_EQ(mesh.normals().size(), normals.size());
    for (std::size_t i = 0; i < normals.size(); ++i)
        EXPECT_EQ(mesh.normals()[i], -normals[i]);
}

class SpriteExtensionsTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The cache outlives a single test and is keyed by name, so a picture left under the same
        // name would be returned in place of a new one.
        SpriteExtensions::ClearCache();
        // A 4 x 4 picture whose every pixel names its column and row.
        _texture = std::make_unique<engine::Texture2D>(4, 4);
        // Red holds the column and green the row, so a copied pixel shows which texel it came
        // from.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                _texture->SetPixel(x, y, Color32 { static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255 });
    }
    void TearDown() override
    {
        SpriteExtensions::ClearCache();
        RuntimeTest::TearDown();
    }

    // Sprites get this as a plain pointer while the fixture keeps ownership, so it outlasts the
    // sprites local to a test.
    std::unique_ptr<engine::Texture2D> _texture;
};

TEST_F(SpriteExtensionsTest, ASpritesPictureIsItsRectangleOfTheTexture)
{
    // The rectangle starts at column 1, row 2, so picture pixel (0, 0) must hold red 1 and green
    // 2.
    auto sprite = engine::Sprite::Create(_texture.get(), { 1.f, 2.f, 2.9f, 2.f });
    sprite->SetName("corner");
    auto picture = SpriteExtensions::ToTexture2D(*sprite, engine::FilterMode::Point);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 2); // 2.9 pixels truncate to 2
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(picture->Name(), "corner");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            Color32 pixel = picture->GetPixel(x, y);
            EXPECT_EQ(pixel.r, 1 + x);
            EXPECT_EQ(pixel.g, 2 + y);
        }
    EXPECT_EQ(SpriteExtensions::ToTexture2D(*sprite)->filterMode(), engine::FilterMode::Bilinear);
}

TEST_F(SpriteExtensionsTest, APictureNeverReachesPastItsTexture)
{
    // Neither number can be used as a size: the width of 1e9 is cut to the texture's 4, and the
    // height that is not a number becomes 1.
    auto huge = engine::Sprite::Create(_texture.get(), { 3.f, 3.f, 1e9f, std::nanf("") });
    auto picture = SpriteExtensions::ToTexture2D(*huge);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(picture->height(), 1);

    // Without a texture there is nothing to copy; both calls return null and log one error each.
    auto bare = engine::Sprite::Create(nullptr, { 0, 0, 2, 2 });
    engine::LogCapture log;
    EXPECT_EQ(SpriteExtensions::ToTexture2D(*bare), nullptr);
    EXPECT_EQ(SpriteExtensions::ToCachedTexture2D(*bare, "bare"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(SpriteExtensionsTest, TheCacheKeepsTheFirstPictureOfAName)
{
    auto left = engine::Sprite::Create(_texture.get(), { 0, 0, 1, 1 });
    auto right = engine::Sprite::Create(_texture.get(), { 3, 0, 1, 1 });
    engine::Texture2D* first = SpriteExtensions::ToCachedTexture2D(*left, "icon");
    ASSERT_NE(first, nullptr);
    // The name alone decides: a different sprite under a known name gets the first picture back,
    // still with red 0 from column 0.
    EXPECT_EQ(SpriteExtensions::ToCachedTexture2D(*right, "icon"), first);
    EXPECT_EQ(first->GetPixel(0, 0).r, 0);
    engine::Texture2D* other = SpriteExtensions::ToCachedTexture2D(*right, "other icon");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->GetPixel(0, 0).r, 3);
}

class ColliderBoundsTest : public RuntimeTest { };

TEST_F(ColliderBoundsTest, WithoutCollidersTheBoxIsATinyOneAtTheObject)
{
    auto& object = GameObject::Create("Empty");
    object.transform().SetPosition({ 1, 2, 3 });
    engine::Bounds bounds = SceneObjectExtensions::GetColliderBounds(object);
    EXPECT_EQ(bounds.center, glm::vec3(1, 2, 3));
    EXPECT_NEAR(bounds.size().x, 0.01f, 1e-6f);
    EXPECT_NEAR(bounds.size().y, 0.01f, 1e-6f);
    EXPECT_NEAR(bounds.size().z, 0.01f, 1e-6f);
}

TEST_F(ColliderBoundsTest, TheBoxTakesInEveryColliderBelowInactiveOnesToo)
{
    auto& root = GameObject::Create("Device");
    auto& body = GameObject::Create("Body", root.transform());
    body.transform().SetLocalPosition({ 2, 0, 0 });
    body.AddComponent<engine::BoxCollider>().SetSize({ 2, 2, 2 }); // x 1..3, y -1..1, z -1..1
    auto& hidden = GameObject::Create("Hidden", body.transform());
    // The position is relative to Body, so this box sits at x 2 and z -4 in the world. It alone
    // reaches down to z -4.5, which shows that the inactive object was counted.
    hidden.transform().SetLocalPosition({ 0, 0, -4 });
    hidden.AddComponent<engine::BoxCollider>().SetSize({ 1, 1, 1 }); // z -4.5..-3.5
    hidden.SetActive(false);
    auto& flat = GameObject::Create("Flat", root.transform());
    flat.transform().SetLocalPosition({ -3, 5, 1 });
    // A 2D collider has no depth and adds only the plane z 1. It sets the lowest x and the highest
    // y of the result, while Body sets the highest x and the lowest y.
    flat.AddComponent<engine::BoxCollider2D>().SetSize({ 2, 2 }); // x -4..-2, y 4..6 at z 1
    engine::Bounds bounds = SceneObjectExtensions::GetColliderBounds(root);
    EXPECT_NEAR(bounds.min().x, -4.f, 1e-5f);
    EXPECT_NEAR(bounds.max().x, 3.f, 1e-5f);
    EXPECT_NEAR(bounds.min().y, -1.f, 1e-5f);
    EXPECT_NEAR(bounds.max().y, 6.f, 1e-5f);
    EXPECT_NEAR(bounds.min().z, -4.5f, 1e-5f);
    EXPECT_NEAR(bounds.max().z, 1.f, 1e-5f);
}

} // namespace
