/*
 * Checks copying a component with Instantiate: the call copies the object that holds the component
 * and returns the matching component on that copy. Finding the match needs a type known to
 * TypeRegistry, so SetUp registers one of two plain types and the tests compare what each of them
 * gives. A refused call must throw and leave no object behind, which is checked by counting roots
 * by name. The last test copies whole objects through three overloads and expects the same naming,
 * waking and reference remapping from each.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>

using namespace engine;

namespace {

struct RegisteredPart : Component { };
// SetUp does not register this type, and that is what makes Instantiate refuse it. Registering it
// would break the tests that expect the error and the C++ name.
struct UnregisteredPart : Component {
    int value = 0;
};

class InstantiateComponentTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        TypeRegistry::Register<RegisteredPart>("RegisteredPart");
    }

    // Looks at roots only, so a copy placed under a parent is not counted. The refused calls pass
    // no parent, so a leftover copy would be a root.
    static int ObjectsNamed(const std::string& name)
    {
        int count = 0;
        for (GameObject* root : Runtime::Current().AllRoots())
            count += root->Name() == name ? 1 : 0;
        return count;
    }
};

TEST_F(InstantiateComponentTest, AnUnregisteredTypeIsAnErrorNamingItAndCopiesNothing)
{
    GameObject& original = GameObject::Create("holder");
    original.AddComponent<RegisteredPart>(); // the copy would have this one, but not the one asked for
    UnregisteredPart& part = original.AddComponent<UnregisteredPart>();
    try {
        Instantiate(part);
        FAIL() << "a copy of an unregistered type was returned";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("UnregisteredPart"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("'holder'"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ObjectsNamed("holder(Clone)"), 0);
}

TEST_F(InstantiateComponentTest, AComponentBeingDestroyedIsRefused)
{
    GameObject& original = GameObject::Create("holder");
    RegisteredPart& part = original.AddComponent<RegisteredPart>();
    // No frame runs between this call and the copy, so the component is marked for destruction but
    // can still be passed to Instantiate.
    Destroy(part);
    EXPECT_THROW(Instantiate(part), std::invalid_argument);
    EXPECT_EQ(ObjectsNamed("holder(Clone)"), 0);
}

TEST_F(InstantiateComponentTest, ARegisteredTypeGivesTheCopysOwnComponent)
{
    GameObject& original = GameObject::Create("holder");
    RegisteredPart& part = original.AddComponent<RegisteredPart>();
    RegisteredPart& copy = Instantiate(part);
    EXPECT_NE(&copy, &part);
    EXPECT_EQ(copy.gameObject().Name(), "holder(Clone)");
}

TEST_F(InstantiateComponentTest, MessagesNameTypesByTheirRegisteredOrCppName)
{
    EXPECT_EQ(TypeRegistry::DisplayNameOf(typeid(RegisteredPart)), "RegisteredPart");
    EXPECT_EQ(TypeRegistry::DisplayNameOf(typeid(UnregisteredPart)), "(anonymous namespace)::UnregisteredPart");
}

} // namespace

namespace {

struct Linked : Component {
    Ref<GameObject> other;
    // Not offered in Fields, so a true value on a copy comes from the copy's own Awake, not from a
    // copied field.
    bool woke = false;
    void Fields(FieldVisitor& visitor) override { visitor.Field("other", other); }

protected:
    void Awake() override { woke = true; }
};

TEST_F(InstantiateComponentTest, EveryPlacementCopiesThroughTheSameRemappingCopy)
{
    TypeRegistry::Register<Linked>("Linked");
    GameObject& parent = GameObject::Create("parent");
    // The offset tells world from local poses. If the local position (1, 2, 3) were kept under
    // this parent, the copy would stand at (11, 2, 3), 10 units off and far past the tolerance.
    parent.transform().SetPosition({ 10, 0, 0 });
    GameObject& original = GameObject::Create("original");
    GameObject& inner = GameObject::Create("inner", original.transform());
    original.AddComponent<Linked>().other = Ref<GameObject>(inner);
    original.transform().SetPosition({ 1, 2, 3 });

    struct Case {
        const char* name;
        // Wrapped in a function so that each copy is made inside the loop, under its own trace,
        // and not while the table is being built.
        std::function<GameObject&()> copy;
        glm::vec3 position;
        Transform* parent;
    };
    const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    const Case cases[] = {
        { "at the root", [&]() -> GameObject& { return Instantiate(original); }, { 1, 2, 3 }, nullptr },
        { "under a parent, world pose kept", [&]() -> GameObject& { return Instantiate(original, &parent.transform(), true); }, { 1, 2, 3 },
            &parent.transform() },
        { "at a pose under a parent",
            [&]() -> GameObject& { return Instantiate(original, glm::vec3(4, 5, 6), turned, &parent.transform()); }, { 4, 5, 6 },
            &parent.transform() },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        GameObject& copy = entry.copy();
        EXPECT_EQ(copy.Name(), "original(Clone)");
        EXPECT_EQ(copy.transform().parent(), entry.parent);
        EXPECT_NEAR(glm::distance(copy.transform().position(), entry.position), 0.f, 1e-4f);
        auto* linked = copy.GetComponent<Linked>();
        ASSERT_NE(linked, nullptr);
        EXPECT_TRUE(linked->woke);
        EXPECT_EQ(linked->other.Get(), &copy.transform().GetChild(0).gameObject()) << "the reference points into the copy";
    }
}

} // namespace
