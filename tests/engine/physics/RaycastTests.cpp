/*
 * Places box, sphere and mesh colliders in a fresh scene and checks what Physics::Raycast,
 * RaycastAll and CollidersBounds report. Colliders are moved, scaled, disabled or put on other
 * layers and queried straight away, with no frame stepped in between, so a query has to see the
 * current transforms and flags. Expected points follow from the shapes: a unit box at z = 5 has
 * its near face at 4.5. The shared helper compares collider name, point, normal and distance with
 * a small tolerance.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"

#include "tests/support/RuntimeTest.h"

#include <memory>

using namespace engine;

namespace {

// The normal is a world-space unit vector that points out of the surface, towards the side the ray
// came from.
struct ExpectedHit {
    const char* name;
    glm::vec3 point;
    glm::vec3 normal;
};

// Returns void because ASSERT_TRUE needs that. A miss ends this helper before hit.collider is
// used, but the calling test carries on with its next line.
void ExpectHit(const Ray& ray, const ExpectedHit& expected, float maxDistance = 1000, std::uint32_t mask = Physics::DEFAULT_RAYCAST_LAYERS)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, maxDistance, mask)) << "expected to hit " << expected.name;
    EXPECT_EQ(hit.collider->gameObject().Name(), expected.name);
    EXPECT_NEAR(glm::distance(hit.point, expected.point), 0, 1e-4f) << expected.name;
    EXPECT_NEAR(glm::distance(hit.normal, expected.normal), 0, 1e-4f) << expected.name;
    // The distance is measured in world units from the ray's origin, which the limits in the layer
    // test below rely on.
    EXPECT_NEAR(hit.distance, glm::distance(ray.origin, expected.point), 1e-4f) << expected.name;
}

} // namespace

class RaycastTest : public RuntimeTest {
protected:
    // The size is in local units and defaults to a unit cube, so without scaling each face lies
    // half a unit from the centre.
    GameObject& Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1))
    {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    GameObject& Sphere(const char* name, glm::vec3 position, float radius)
    {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        return object;
    }
};

TEST_F(RaycastTest, NearestColliderAlongTheRayIsHit)
{
    Box("Near", { 0, 0, 5 });
    Box("Far", { 0, 0, 10 });
    // Lies off the z axis, so the rays along z have to pass it by: its nearest point to that axis
    // is at x = 2.5.
    Sphere("Ball", { 3, 0, 0 }, 0.5f);

    ExpectHit(Ray({ 0, 0, 0 }, { 0, 0, 1 }), { "Near", { 0, 0, 4.5f }, { 0, 0, -1 } });
    ExpectHit(Ray({ 0, 0, 20 }, { 0, 0, -1 }), { "Far", { 0, 0, 10.5f }, { 0, 0, 1 } });
    ExpectHit(Ray({ 0, 0, 0 }, { 1, 0, 0 }), { "Ball", { 2.5f, 0, 0 }, { -1, 0, 0 } });
    ExpectHit(Ray({ 0, 5, 5 }, { 0, -1, 0 }), { "Near", { 0, 0.5f, 5 }, { 0, 1, 0 } });
    // Runs at y = 2, well above the boxes, whose tops are at 0.5.
    EXPECT_FALSE(Physics::Raycast(Ray({ 0, 2, 0 }, { 0, 0, 1 })));
}

TEST_F(RaycastTest, DistanceLayersAndTriggersLimitTheQuery)
{
    auto& near = Box("Near", { 0, 0, 5 });
    Box("Far", { 0, 0, 10 });
    near.SetLayer(14);
    const Ray ray({ 0, 0, 0 }, { 0, 0, 1 });

    struct Case {
        float maxDistance;
        std::uint32_t mask;
        const char* expected; // null: no hit
    };
    // Near's face is 4.5 away: a limit of 4.4 falls short, while exactly 4.5 still counts as a
    // hit. A mask with bit 0 skips Near on layer 14 and finds Far behind it, whose face at 9.5
    // lies beyond the limit of 6 in the last row.
    const Case cases[] = {
        { 1000, Physics::DEFAULT_RAYCAST_LAYERS, "Near" },
        { 4.4f, Physics::DEFAULT_RAYCAST_LAYERS, nullptr },
        { 4.5f, Physics::DEFAULT_RAYCAST_LAYERS, "Near" },
        { 1000, 1u << 14, "Near" },
        { 1000, 1u << 0, "Far" },
        { 1000, 1u << 15, nullptr },
        { 6, 1u << 0, nullptr },
    };
    for (const Case& test : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(ray, hit, test.maxDistance, test.mask);
        // Stops the test on a mismatch, so the name check below never uses a hit that was not
        // filled in.
        ASSERT_EQ(found, test.expected != nullptr) << "distance " << test.maxDistance << " mask " << test.mask;
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().Name(), test.expected);
        }
    }

    // As a trigger Near is passed over when the query asks for that, and the ray goes on to Far
    // instead of stopping.
    near.GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 1000, Physics::DEFAULT_RAYCAST_LAYERS, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Far");
}

TEST_F(RaycastTest, DisabledCollidersInactiveObjectsAndIgnoreRaycastLayerAreMissed)
{
    auto& box = Box("Box", { 0, 0, 5 });
    const Ray ray({ 0, 0, 0 }, { 0, 0, 1 });
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    // Each change is undone before the next one, so that every miss has a single cause.
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    box.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box.SetActive(true);
    // The default mask leaves out layer 2, but a mask that names the layer still finds the box.
    box.SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_TRUE(Physics::Raycast(ray, 1000, 1u << 2));
}

TEST_F(RaycastTest, RaysStartingInsideAColliderDoNotHitIt)
{
    // The origin is inside both shapes. Their far sides at z = 1 and z = 3 lie ahead of the ray,
    // yet leaving a collider does not count as hitting it.
    Box("Box", { 0, 0, 0 }, { 2, 2, 2 });
    Sphere("Ball", { 0, 0, 0 }, 3);
    EXPECT_FALSE(Physics::Raycast(Ray({ 0, 0, 0 }, { 0, 0, 1 })));
}

TEST_F(RaycastTest, TransformedBoxesHitWithTheirWorldNormal)
{
    auto& box = Box("Turned", { 0, 0, 5 }, { 2, 1, 1 });
    box.transform().SetEulerAngles({ 0, 90, 0 });
    box.transform().SetLocalScale({ 1, 1, 2 });
    // Turned a quarter about Y, the box's 2-unit x side runs along z and its scaled z side along x.
    ExpectHit(Ray({ 0, 0, 0 }, { 0, 0, 1 }), { "Turned", { 0, 0, 4 }, { 0, 0, -1 } });
    // The local z size of 1 is scaled to 2 and runs along x after the turn, so the box spans x
    // from -1 to 1 and is hit at 1.
    ExpectHit(Ray({ 5, 0, 5 }, { -1, 0, 0 }), { "Turned", { 1, 0, 5 }, { 1, 0, 0 } });
    // The centre offset lies on the turning axis, so the rotation leaves it alone. The box now
    // spans y from 0.5 to 1.5.
    box.GetComponent<BoxCollider>()->SetCenter({ 0, 1, 0 });
    ExpectHit(Ray({ 0, 5, 5 }, { 0, -1, 0 }), { "Turned", { 0, 1.5f, 5 }, { 0, 1, 0 } });
}

TEST_F(RaycastTest, ScaledSpheresUseTheirLargestAxis)
{
    auto& ball = Sphere("Ball", { 0, 0, 10 }, 0.5f);
    // A sphere collider stays round under uneven scale: radius 0.5 times the largest factor, 4, is
    // 2, so the near point is at 10 - 2 = 8.
    ball.transform().SetLocalScale({ 1, 4, 2 });
    ExpectHit(Ray({ 0, 0, 0 }, { 0, 0, 1 }), { "Ball", { 0, 0, 8 }, { 0, 0, -1 } });
}

TEST_F(RaycastTest, MeshCollidersHitFrontFacesOnly)
{
    auto quad = MeshBuilder::Quad({ 2, 2 });
    auto& object = GameObject::Create("Plate");
    object.transform().SetPosition({ 0, 0, 5 });
    // The collider added next is given no mesh, so the one it tests against comes from this
    // filter. The cube further down has no filter and sets its mesh on the collider itself.
    object.AddComponent<MeshFilter>().SetSharedMesh(quad.get());
    object.AddComponent<MeshCollider>();

    // The quad faces -Z: seen from the origin it is hit; from behind it is not.
    ExpectHit(Ray({ 0.5f, 0.25f, 0 }, { 0, 0, 1 }), { "Plate", { 0.5f, 0.25f, 5 }, { 0, 0, -1 } });
    EXPECT_FALSE(Physics::Raycast(Ray({ 0, 0, 10 }, { 0, 0, -1 })));
    // The plate is 2 wide and centred on x = 0, so x = 1.5 passes its edge at 1.
    EXPECT_FALSE(Physics::Raycast(Ray({ 1.5f, 0, 0 }, { 0, 0, 1 })));

    auto box = MeshBuilder::Box({ 1, 1, 1 });
    auto& cube = GameObject::Create("Cube");
    cube.transform().SetPosition({ 4, 0, 0 });
    cube.transform().SetLocalScale({ 2, 2, 2 });
    cube.AddComponent<MeshCollider>().SetSharedMesh(box.get());
    // The unit box scaled by 2 reaches from y = -1 to 1, so the ray down from y = 10 meets it at
    // 1.
    ExpectHit(Ray({ 4, 10, 0.25f }, { 0, -1, 0 }), { "Cube", { 4, 1, 0.25f }, { 0, 1, 0 } });

    // A mirrored object turns its faces inside out; the mirrored side still counts as the front.
    cube.transform().SetLocalScale({ -2, 2, 2 });
    ExpectHit(Ray({ 4, 10, 0.25f }, { 0, -1, 0 }), { "Cube", { 4, 1, 0.25f }, { 0, 1, 0 } });
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst)
{
    // Created out of distance order, so the sorted result cannot come from creation order.
    Box("C", { 0, 0, 9 });
    Box("A", { 0, 0, 3 });
    Sphere("B", { 0, 0, 6 }, 0.5f);
    auto hits = Physics::RaycastAll(Ray({ 0, 0, 0 }, { 0, 0, 1 }));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "A");
    EXPECT_EQ(hits[1].collider->gameObject().Name(), "B");
    EXPECT_EQ(hits[2].collider->gameObject().Name(), "C");
    // The near faces are at 2.5, 5.5 and 8.5, so a limit of 5 leaves A alone.
    EXPECT_EQ(Physics::RaycastAll(Ray({ 0, 0, 0 }, { 0, 0, 1 }), 5).size(), 1u);
}

TEST_F(RaycastTest, CollidersBoundsCoverTheSubtree)
{
    auto& root = GameObject::Create("Root");
    // With no collider in the subtree there is no box to give, so the result is empty and not a
    // zero-sized box at the origin.
    EXPECT_FALSE(Physics::CollidersBounds(root.transform()));

    auto& left = GameObject::Create("Left", root.transform());
    left.transform().SetLocalPosition({ -2, 0, 0 });
    left.AddComponent<BoxCollider>();
    auto& right = GameObject::Create("Right", root.transform());
    right.transform().SetLocalPosition({ 3, 1, 0 });
    right.AddComponent<SphereCollider>().SetRadius(1);
    auto& hidden = GameObject::Create("Hidden", root.transform());
    hidden.transform().SetLocalPosition({ 0, 0, 50 });
    hidden.AddComponent<BoxCollider>();
    hidden.SetActive(false);

    // Left spans x from -2.5 to -1.5 and y from -0.5 to 0.5; Right, a sphere of radius 1 at (3, 1,
    // 0), spans x from 2 to 4, y from 0 to 2 and z from -1 to 1. Their union gives the corners
    // below, and the inactive box at z = 50 must not stretch it.
    auto bounds = Physics::CollidersBounds(root.transform());
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->min(), glm::vec3(-2.5f, -0.5f, -1));
    EXPECT_EQ(bounds->max(), glm::vec3(4, 2, 1));

    // The second argument takes inactive objects in as well, which moves the far side to 50 + 0.5.
    auto withHidden = Physics::CollidersBounds(root.transform(), true);
    ASSERT_TRUE(withHidden);
    EXPECT_FLOAT_EQ(withHidden->max().z, 50.5f);
}
