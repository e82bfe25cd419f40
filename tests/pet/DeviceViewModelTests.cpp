// The device model follows its slot's skin: loads, reloads, the empty-slot model for ids outside the
// catalogue, the skin's materials, and the sizes measured in the model's own space.
#include "tests/pet/DeviceViewTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/events/EventSystem.h"
#include "pet/device/NoneDevice.h"
#include "pet/view/DeviceShaders.h"
#include "pet/view/DeviceViewBatteryTabManager.h"
#include "pet/view/DeviceViewBodyManager.h"
#include "pet/view/DeviceViewButton.h"
#include "pet/view/DeviceViewButtonManager.h"
#include "pet/view/DeviceViewLoader.h"
#include "pet/view/DeviceViewSkinManager.h"

#include <cmath>

namespace {

// Only entries at Warning level count, so an error with the same text is left out. The search is
// for a substring, which lets a test give the fixed part of a message and leave out the id in it.
int CountWarnings(const engine::LogCapture& log, const std::string& part)
{
    int count = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning && entry.message.find(part) != std::string::npos)
            ++count;
    return count;
}

// Joins the error messages, one per line. Comparing the result with an empty string checks that
// there were none and, on failure, prints the ones there were. Warnings are left to CountWarnings.
std::string Problems(const engine::LogCapture& log)
{
    std::string text;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error)
            text += entry.message + "\n";
    return text;
}

// One device goes through the table of changes. Each row counts the view change events, looks at
// the model one frame after the change and again once loading is over.
TEST_F(DeviceViewTest, ASkinChangeDropsTheModelAtOnceAndLoadsTheNewOneOnce)
{
    struct SkinChange {
        const char* to;
        const char* model; // the root the new model is named after
        int reloads;
    };
    // The order of the rows matters, because each starts from the skin the row before left behind.
    // The third row is a change to the same id only because the second has just set it.
    const SkinChange changes[] = {
        { "zof-midnight", "zof", 1 }, // the same model in another skin is still reloaded
        { "egg-sunset", "egg", 1 },
        { "egg-sunset", "egg", 0 }, // the same id: nothing happens
        { "", "none", 1 },
    };
    DeviceManager& manager = MakeDevices(1);
    Device& device = *manager.CurrentDevice();
    ASSERT_NE(ModelOf(device), nullptr);
    EXPECT_EQ(ModelOf(device)->gameObject().Name(), "zof");

    int raised = 0;
    engine::Handler<> counter([&] { ++raised; });
    device.ViewManager()->OnViewChangeEvent.Join(counter);
    for (const SkinChange& change : changes) {
        SCOPED_TRACE(change.to);
        raised = 0;
        // A Ref and not a raw pointer, because the object may be destroyed in the next frame and
        // the Ref can still be tested after that.
        engine::Ref<DeviceView> before(ModelOf(device));
        device.Data()->SetDeviceSkin(change.to);
        Frame();
        // One frame after a reload starts, the old model is gone and the new one is still on its
        // way, so the device has no model at all. The row without a reload skips this, as its
        // model stays.
        if (change.reloads) {
            EXPECT_FALSE(before) << "the old model outlived the frame of the change";
            EXPECT_EQ(ModelOf(device), nullptr);
        }
        WaitForModels();
        // Ten more frames give a second load or a late event time to show up, which would make the
        // count 2 instead of 1.
        Frames(10);
        EXPECT_EQ(raised, change.reloads);
        ASSERT_NE(ModelOf(device), nullptr);
        EXPECT_EQ(ModelOf(device)->gameObject().Name(), change.model);
        // The id is kept as it was requested. For the last row that is an optional holding an
        // empty string, which differs from an optional without a value.
        EXPECT_EQ(device.ViewManager()->PreviousSkin(), std::optional<std::string>(change.to));
        EXPECT_TRUE(device.IsViewLoaded());
    }
    EXPECT_EQ(DeviceViewLoader::PendingCount(), 0);
    // Every model scene was emptied and unloaded; only the test's own scene is left.
    EXPECT_EQ(engine::SceneManager::Instance().sceneCount(), 1);
}

TEST_F(DeviceViewTest, IdsOutsideTheCatalogueShowTheEmptySlotModelAndOnlyUnknownOnesWarn)
{
    struct UnknownSkin {
        const char* id;
        int warnings;
    };
    // The empty id and both spellings of none mean an empty slot and pass silently. The third id
    // begins with a valid one, zof-sunset, so a lookup that matched only the beginning would
    // wrongly find it.
    const UnknownSkin skins[] = {
        { "", 0 },
        { "NONE", 0 },
        { "zof-sunset-x", 1 },
        { "../../scene_main", 1 }, // never becomes a scene path
        { "none", 0 },
    };
    DeviceManager& manager = MakeDevices(1);
    Device& device = *manager.CurrentDevice();
    for (const UnknownSkin& skin : skins) {
        SCOPED_TRACE(skin.id);
        // Going back to a real skin makes each row a true change. Without it, the second row would
        // start on the empty-slot model and pass even if nothing happened. The log capture opens
        // after this load, so it holds only what the row's own id causes.
        device.Data()->SetDeviceSkin("zof-sunset");
        WaitForModels();
        engine::LogCapture log;
        device.Data()->SetDeviceSkin(skin.id);
        WaitForModels();
        EXPECT_EQ(CountWarnings(log, "is not in the catalogue"), skin.warnings);
        EXPECT_EQ(Problems(log), "");

        DeviceView* model = ModelOf(device);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->gameObject().Name(), "none");
        EXPECT_NE(model->GetComponent<NoneDevice>(), nullptr);
        // The properties are those of the empty slot whatever id was asked for, so an unknown id
        // does not leak into them.
        EXPECT_EQ(device.ViewManager()->Properties().ID(), "none");
        // The placeholder keeps its authored materials: no buttons, skin, tab or material copies.
        EXPECT_EQ(model->ButtonManager()->Container(), nullptr);
        EXPECT_EQ(model->SkinMaterial(), nullptr);
        EXPECT_EQ(model->BatteryTabManager()->TabRoot(), nullptr);
        EXPECT_TRUE(model->InstancedMaterials().empty());
        EXPECT_EQ(engine::SceneManager::Instance().sceneCount(), 1);
    }
}

TEST_F(DeviceViewTest, ATapOnTheEmptySlotModelOpensThePhoneOnItsDevices)
{
    int opened = 0;
    *DeviceServices::ShowPhoneDevices = [&] {
        ++opened;
        return true;
    };
    DeviceManager& manager = MakeDevices(1);
    Device& device = *manager.CurrentDevice();
    device.Data()->SetDeviceSkin("");
    WaitForModels();
    DeviceView& model = *ModelOf(device);
    ASSERT_EQ(model.gameObject().Name(), "none");
    const engine::Camera& camera = TouchCameraAbove(model);
    // The shares 0.5 and 0.5 give the middle of the footprint, at the height of the model's top.
    const glm::vec2 point = ScreenPointOver(camera, model, 0.5f, 0.5f);
    // Down and up come from the same pointer at the same point, which makes a tap and not a drag.
    // The press reaches the model's collider through the raycaster that TouchCameraAbove puts on
    // the camera.
    engine::ui::EventSystem::Instance().PointerDown(0, point);
    engine::ui::EventSystem::Instance().PointerUp(0, point);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(model.GetComponent<NoneDevice>()->CurrentState(), NoneDevice::State::Selecting);
}

TEST_F(DeviceViewTest, TheSkinDressesTheBodyTheScreenTakesTheSharedScreenMaterialAndTheShadowTheSharedShadow)
{
    engine::Material screen("Unlit/Texture");
    // The scene is made by hand here because MakeDevices waits for the models, and the screen
    // material has to be set before the model arrives.
    UnlockSlots(1);
    DeviceManager& manager = MakeScene<DeviceViewManager>();
    Device& device = *manager.CurrentDevice();
    ScreenOf(device).material = &screen; // before the model arrives
    WaitForModels();
    DeviceView& model = *ModelOf(device);

    ASSERT_NE(model.ScreenRenderer(), nullptr);
    EXPECT_EQ(model.ScreenRenderer()->sharedMaterial(), &screen) << "the screen material is shared, never copied";
    engine::Material* skin = device.SkinMaterial();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->shaderName(), DeviceShaders::SKIN);
    ASSERT_NE(skin->mainTexture(), nullptr);
    // A name counts as a body part when it begins with "body", which is what rfind with position 0
    // tests. Parts below the shadow object are skipped, because they wear the shadow material
    // checked further down.
    for (engine::MeshRenderer* body : model.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (body->gameObject().Name().rfind("body", 0) != 0 || body->transform().IsChildOf(model.BodyManager()->Shadow()->transform()))
            continue;
        SCOPED_TRACE(body->gameObject().Name());
        engine::Material* worn = body->sharedMaterial();
        ASSERT_NE(worn, nullptr);
        EXPECT_NE(worn, skin) << "each body part wears the model's own copy, which takes the poop values";
        EXPECT_EQ(worn->shaderName(), DeviceShaders::SKIN);
        EXPECT_EQ(worn->mainTexture(), skin->mainTexture());
        // Values meant for the whole model are set through this list, so a worn copy that is not
        // in it would miss them.
        const auto instances = model.InstancedMaterials();
        EXPECT_NE(std::find(instances.begin(), instances.end(), worn), instances.end());
    }
    engine::Material* shadow = DeviceShaders::DeviceShadowMaterial();
    ASSERT_NE(shadow, nullptr);
    const auto shadowRenderers = model.BodyManager()->Shadow()->GetComponentsInChildren<engine::MeshRenderer>(true);
    // With no renderers the loop below would check nothing and still pass.
    ASSERT_FALSE(shadowRenderers.empty());
    for (engine::MeshRenderer* renderer : shadowRenderers)
        EXPECT_EQ(renderer->sharedMaterial(), shadow);
}

// A device scaled to 0 (a hidden slot, the first frame of a scale-in) measures its model in the
// model's own space: its colliders and poop mapping come out as at full size.
TEST_F(DeviceViewTest, CollidersAndPoopMappingOfAModelInAHiddenSlotMatchAVisibleOne)
{
    const char* const skins[] = { "zof-sunset", "egg-cream", "star-ice", "heart-spice" };
    // MakeDevices(1) unlocks a single slot, so the device at this index stays hidden, and the
    // assertion below confirms its scale of 0.
    constexpr int HIDDEN = 4;
    DeviceManager& manager = MakeDevices(1);
    Device& shown = *manager.GetDevice(0);
    Device& hidden = *manager.GetDevice(HIDDEN);
    ASSERT_EQ(hidden.DeviceContainer()->transform().lossyScale(), glm::vec3(0));
    for (const char* skin : skins) {
        SCOPED_TRACE(skin);
        // An id outside the catalogue would give both devices the empty-slot model, and the
        // comparison would say nothing about this skin.
        ASSERT_TRUE(DeviceDatabase::Instance()->DoesSkinExist(skin));
        shown.Data()->SetDeviceSkin(skin);
        hidden.Data()->SetDeviceSkin(skin);
        WaitForModels();
        DeviceView& visible = *ModelOf(shown);
        DeviceView& small = *ModelOf(hidden);
        ASSERT_NE(&visible, &small) << "each device gets its own copy of the model";

        const engine::BoxCollider& body = *visible.BodyManager()->Collider();
        const engine::BoxCollider& hiddenBody = *small.BodyManager()->Collider();
        // The footprint is measured in the model's own transform. The body collider has to match
        // it in x and z, while its height is a fixed constant and does not follow the model.
        const engine::Bounds footprint = visible.ModelBounds(visible.transform());
        EXPECT_GT(body.size().x, 0.5f);
        EXPECT_GT(body.size().z, 0.5f);
        EXPECT_NEAR(body.size().x, footprint.size().x, 1e-4f);
        EXPECT_NEAR(body.size().z, footprint.size().z, 1e-4f);
        EXPECT_FLOAT_EQ(body.size().y, DeviceViewBodyManager::COLLIDER_HEIGHT);
        // Positions are compared in local space, since the two devices stand under different
        // parents and one of those is scaled to 0.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hiddenBody.size()[axis], body.size()[axis], 1e-5f);
            EXPECT_NEAR(hiddenBody.transform().localPosition()[axis], body.transform().localPosition()[axis], 1e-5f);
        }

        const DeviceViewButtonManager& buttons = *visible.ButtonManager();
        const DeviceViewButtonManager& hiddenButtons = *small.ButtonManager();
        // Each pick is a pointer to a getter, so the same getter is called on both managers and
        // like is compared with like.
        for (auto pick : { &DeviceViewButtonManager::Left, &DeviceViewButtonManager::Center, &DeviceViewButtonManager::Right }) {
            const DeviceViewButton* button = (buttons.*pick)();
            const DeviceViewButton* hiddenButton = (hiddenButtons.*pick)();
            ASSERT_NE(button, nullptr);
            ASSERT_NE(hiddenButton, nullptr);
            // A lower limit on the visible button's size, because two colliders of size 0 would
            // also agree with each other.
            EXPECT_GT(button->Collider()->size().x, 0.05f);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(hiddenButton->Collider()->size()[axis], button->Collider()->size()[axis], 1e-5f);
                EXPECT_NEAR(hiddenButton->StartPosition()[axis], button->StartPosition()[axis], 1e-5f);
            }
            EXPECT_EQ(button->StartScale(), glm::vec3(1));
        }

        // The poop mask lies over the footprint from above: every vertex maps into 0..1.
        for (const engine::MeshFilter* filter : small.ModelRoot()->GetComponentsInChildren<engine::MeshFilter>(true)) {
            const engine::Mesh& mesh = *filter->sharedMesh();
            // One mapped point per vertex, checked first, because a mesh without a second UV set
            // would pass the loop below without a single check.
            ASSERT_EQ(mesh.uv2().size(), mesh.vertices().size()) << filter->gameObject().Name();
            for (const glm::vec2& uv : mesh.uv2()) {
                // Dividing by a footprint that had shrunk to 0 would give NaN or infinity. The
                // assertion ends the test at the first such vertex and names its mesh.
                ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << filter->gameObject().Name();
                // The margin of 0.0001 is for rounding at the edges of the footprint: 1.00005
                // passes, 1.001 does not.
                EXPECT_GE(uv.x, -1e-4f);
                EXPECT_LE(uv.x, 1 + 1e-4f);
                EXPECT_GE(uv.y, -1e-4f);
                EXPECT_LE(uv.y, 1 + 1e-4f);
            }
        }
    }
}

} // namespace
