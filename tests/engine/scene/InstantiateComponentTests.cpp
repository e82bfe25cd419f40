#include "tests/support/RuntimeTest.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct RegisteredPart : Component { };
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
