/*
 * Checks the rotation convention of transforms and what changes when objects move within the
 * hierarchy. The rotation tests use static conversions alone, while the others build small trees
 * of objects and read back poses, sibling order, path lookups and active state after a SetParent
 * or reordering call.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

class TransformTest : public RuntimeTest { };

TEST_F(TransformTest, EulerAnglesFollowTheZThenXThenYConvention)
{
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // The last case pins the order. Pitch turns forward to (0, -1, 0) and yaw about Y leaves it
    // there, whereas yaw first would give (1, 0, 0), which a pitch about X cannot change.
    const Case cases[] = {
        { { 0, 90, 0 }, { 1, 0, 0 } },   // yaw right
        { { 90, 0, 0 }, { 0, -1, 0 } },  // pitch down
        { { 0, 0, 90 }, { 0, 0, 1 } },   // roll keeps forward
        { { 90, 90, 0 }, { 0, -1, 0 } }, // pitch after yaw still looks down
    };
    for (const auto& entry : cases) {
        glm::quat rotation = Transform::EulerToQuaternion(entry.euler);
        ExpectNear(rotation * glm::vec3(0, 0, 1), entry.forward);
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripInTheirCanonicalRange)
{
    // The angles are compared as plain numbers, so 350 has to come back as 350 and not as -10. The
    // pitches stay clear of 90 degrees up or down, where yaw and roll turn about the same axis and
    // cannot be told apart.
    const glm::vec3 angles[] = { { 10, 20, 30 }, { 350, 10, 200 }, { 45, 300, 0 }, { 0, 0, 359 } };
    for (const auto& degrees : angles)
        ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion(degrees)), degrees);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne)
{
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({ 10, 0, 0 });
    parent.transform().SetLocalScale({ 2, 2, 2 });
    parent.transform().SetEulerAngles({ 0, 90, 0 });

    GameObject& kept = GameObject::Create("kept");
    kept.transform().SetPosition({ 1, 2, 3 });
    kept.transform().SetParent(&parent.transform(), true);
    ExpectNear(kept.transform().position(), { 1, 2, 3 });
    // Under a parent scaled by 2, a world scale of 1 means that the attach has brought the local
    // scale down to 0.5.
    ExpectNear(kept.transform().lossyScale(), { 1, 1, 1 });

    GameObject& local = GameObject::Create("local");
    local.transform().SetPosition({ 1, 0, 0 });
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(local.transform().localPosition(), { 1, 0, 0 });
    ExpectNear(local.transform().position(), { 10, 0, -2 }); // +X turned by 90 degrees of yaw, doubled
    ExpectNear(parent.transform().InverseTransformPoint(local.transform().position()), { 1, 0, 0 });
}

TEST_F(TransformTest, SiblingOrderAndFindByPath)
{
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", root.transform());
    GameObject& b = GameObject::Create("b", root.transform());
    GameObject::Create("leaf", b.transform());
    // Moves b ahead of a, which was created first, so a goes from index 0 to 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0).gameObject(), &b);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // Transform::Find takes a path below the transform, without its own name, while
    // GameObject::Find starts from the root's name. The assertion stops the test on null because
    // the result is dereferenced further down.
    ASSERT_NE(root.transform().Find("b/leaf"), nullptr);
    EXPECT_EQ(root.transform().Find("a/leaf"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/leaf"), &root.transform().Find("b/leaf")->gameObject());
}

TEST_F(TransformTest, AnObjectCannotBecomeAChildOfItsDescendant)
{
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", root.transform());
    LogCapture log;
    root.transform().SetParent(&child.transform());
    // Accepting the call would close a loop between the two objects. It is refused with an error
    // in the log, and root stays without a parent.
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates)
{
    GameObject& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    GameObject& object = GameObject::Create("object");
    object.transform().SetParent(&inactive.transform());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_TRUE(object.activeSelf());
    // The object's own flag was never cleared, so leaving the inactive parent is enough to make it
    // active again, without a SetActive call.
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.activeInHierarchy());
}
