// The device model scenes load through the scene manager as the device code will load them, and the
// avatar item templates load at the paths the catalogue gives, each without a logged problem and with
// the parts their owners look up by name.
#include "data/catalogues/AvatarDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "foundation/scenes/SceneTable.h"
#include "pet/RegisterPetTypes.h"
#include "pet/device/NoneDevice.h"
#include "pet/view/DeviceView.h"
#include "tests/support/RuntimeTest.h"
#include "world/RegisterWorldTypes.h"
#include "world/avatar/PlayerAvatarSprite.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// Warnings and errors, one a line; empty when there were none.
std::string Problems(const engine::LogCapture& log)
{
    std::string text;
    for (const auto& entry : log.Entries())
        if (entry.level != LogLevel::Info)
            text += entry.message + "\n";
    return text;
}

class PackagedModelsAndTemplates : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        run().UseAssets(ZOFZOF_ASSETS_DIR);
        SceneTable::Install();
        RegisterPetTypes();
        RegisterWorldTypes();
    }
};

constexpr std::string_view DEVICE_SCENE_PREFIX = "scene_device_";

// The visible parts under "model" that the device view takes by name; a renderer each.
const std::vector<std::string> DEVICE_PARTS = { "body", "screen", "button_left", "button_center", "button_right" };

std::vector<const SceneTable::Row*> DeviceRows()
{
    std::vector<const SceneTable::Row*> rows;
    for (const auto& row : SceneTable::Rows())
        if (row.folder == "Devices/")
            rows.push_back(&row);
    return rows;
}

TEST_F(PackagedModelsAndTemplates, EveryDeviceSceneHoldsItsModelAsTheOnlyRoot)
{
    const auto rows = DeviceRows();
    ASSERT_FALSE(rows.empty());
    auto& scenes = engine::SceneManager::Instance();
    for (const SceneTable::Row* row : rows) {
        const std::string name(row->name);
        ASSERT_TRUE(name.starts_with(DEVICE_SCENE_PREFIX)) << name;
        const std::string device = name.substr(DEVICE_SCENE_PREFIX.size());
        SCOPED_TRACE(name);

        engine::LogCapture log;
        engine::Scene* scene = scenes.LoadScene(scenes.IndexOf(SceneTable::PathOf(*row)), engine::LoadSceneMode::Single);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Problems(log), "");
        const auto roots = scene->GetRootGameObjects();
        ASSERT_EQ(roots.size(), 1u);
        engine::GameObject& root = *roots[0];
        EXPECT_EQ(root.Name(), device);

        const std::string top = "device_" + device;
        engine::Transform* model = root.transform().Find(top + "/model");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(root.transform().Find(top + "/tab"), nullptr);
        for (const auto& part : DEVICE_PARTS) {
            engine::Transform* node = model->Find(part);
            ASSERT_NE(node, nullptr) << part;
            auto* filter = node->gameObject().GetComponent<engine::MeshFilter>();
            EXPECT_TRUE(filter && filter->sharedMesh()) << part << " has no mesh";
            EXPECT_NE(node->gameObject().GetComponent<engine::MeshRenderer>(), nullptr) << part;
        }

        // The root's DeviceView names the parts the device code looks for.
        const DeviceView* view = root.GetComponent<DeviceView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ScreenRenderer(), model->Find("screen")->gameObject().GetComponent<engine::MeshRenderer>());
        EXPECT_EQ(view->ModelRoot(), &model->gameObject());
        EXPECT_EQ(view->TabRoot(), &root.transform().Find(top + "/tab")->gameObject());
        EXPECT_GT(view->Bounds().size().x, 0.5f);
        EXPECT_GT(view->Bounds().size().z, 0.5f);
        EXPECT_EQ(root.GetComponent<NoneDevice>() != nullptr, device == "none");
    }
}

TEST_F(PackagedModelsAndTemplates, EveryAvatarItemTemplateShowsItsPartsWhereTheBaseFigureIs)
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    ASSERT_NE(database, nullptr);
    // Every part picture shares the base figure's frame: drawn at the template's origin with the
    // head's size and pivot, it lines up with the head and body.
    engine::Sprite* head = engine::Sprite::Load("Avatar/Base/head");
    ASSERT_NE(head, nullptr);
    int templates = 0;
    for (int i = 0; i < database->ItemCount(); ++i) {
        const AvatarItemProperties* item = database->GetItemWithIndex(i);
        if (!item->UsesTemplate())
            continue;
        ++templates;
        SCOPED_TRACE(item->TemplatePath());

        engine::LogCapture log;
        const engine::GameObject* prototype = engine::Templates::Load(item->TemplatePath());
        ASSERT_NE(prototype, nullptr);
        engine::GameObject& copy = engine::Instantiate(*prototype);
        EXPECT_EQ(prototype->Name(), item->ID());
        ASSERT_GT(copy.transform().childCount(), 0) << "no part pictures";
        for (int c = 0; c < copy.transform().childCount(); ++c) {
            engine::Transform* child = &copy.transform().GetChild(c);
            const std::string part = child->gameObject().Name();
            auto* renderer = child->gameObject().GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr) << part;
            ASSERT_NE(renderer->sprite(), nullptr) << part;
            EXPECT_EQ(renderer->sprite()->resourcePath(), "Avatar/Parts/" + part);
            EXPECT_EQ(renderer->sprite()->size(), head->size()) << part;
            EXPECT_EQ(renderer->sprite()->pivot(), head->pivot()) << part;
            EXPECT_EQ(child->localPosition(), glm::vec3(0)) << part;
            // The avatar sprite sorts the picture by a layer the avatar has.
            auto* sprite = child->gameObject().GetComponent<PlayerAvatarSprite>();
            ASSERT_NE(sprite, nullptr) << part;
            EXPECT_TRUE(PlayerAvatarSprite::LayerProperties::DoesLayerIdExist(sprite->GetLayerProperties().id)) << part;
            EXPECT_EQ(renderer->sortingOrder(), sprite->GetLayerProperties().Depth()) << part;
        }
        EXPECT_EQ(Problems(log), "");
        engine::DestroyImmediate(copy);
    }
    EXPECT_GT(templates, 0);
}

} // namespace
