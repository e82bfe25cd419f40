/*
 * Drives a scene of devices and checks what follows the focused slot: saving and change events,
 * button input, sounds, model colours, camera poses and zoom, the registered manager and the sleep
 * query. The fixture builds the manager with three unlocked slots, counts its change events in a
 * shared counter and runs one frame before the test body starts. Each test then acts through the
 * manager, a device or a messenger event and reads the result back from the device, the recorded
 * sounds or the saved preferences. Since the counter may already have moved during setup, tests
 * that use it reset it or compare against a value taken just before the step.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/messaging/Messenger.h"
#include "pet/camera/CameraRegion.h"
#include "pet/view/DeviceViewShakeManager.h"

namespace {

using Button = PlayerInput::Button;

class DeviceFocusTest : public DeviceSceneTest {
protected:
    void SetUp() override
    {
        // The base scene must exist before slots are unlocked, and the slots are unlocked before
        // the manager is made. The handler joins before the first frame, so changes raised in that
        // frame are counted too.
        DeviceSceneTest::SetUp();
        UnlockSlots(3);
        manager = &MakeScene();
        manager->OnDeviceChangeEvent.Join(_changes);
        Frame();
    }

    // Every gated read of one device as a string: button, down, up, any, any down, any up.
    static std::string Reads(const Device& device, Button button)
    {
        // The position in the string is the meaning: "110110" says the button is held and went
        // down this frame, with the same for any button, and neither release read is set.
        std::string reads;
        for (bool value : { device.GetButton(button), device.GetButtonDown(button), device.GetButtonUp(button), device.GetAnyButton(),
                 device.GetAnyButtonDown(), device.GetAnyButtonUp() })
            reads += value ? '1' : '0';
        return reads;
    }

    DeviceManager* manager = nullptr;
    int changes = 0;

private:
    // Captures the fixture itself, so the count is readable as a plain member while the handler
    // stays joined to the manager's event.
    engine::Handler<> _changes { [this] { ++changes; } };
};

} // namespace

TEST_F(DeviceFocusTest, SettingTheFocusSavesAndRaisesOnlyWhenItReallyChanged)
{
    // One focus change: the slot to start from, the slot asked for, the slot that must read back,
    // and how many change events are expected.
    struct FocusCase {
        int from;
        int set;
        int readBack;
        int raised;
    };
    const FocusCase cases[] = {
        { 0, 0, 0, 0 }, // the same slot: saved, nothing raised
        { 0, 2, 2, 1 }, { 2, 1, 1, 1 }, { 2, 5, 2, 0 }, // beyond the visible slots: reads back as the last one, so nothing changed
    };
    for (const FocusCase& focus : cases) {
        SCOPED_TRACE(std::to_string(focus.from) + " -> " + std::to_string(focus.set));
        // The starting slot is written straight into the player data, not through the manager. The
        // counter and the save count are sampled afterwards, so they measure the call under test
        // alone. For { 2, 5, 2, 0 } the highest unlocked slot is 2, so asking for 5 lands where
        // the focus already was: one save, no event.
        PlayerData::Data().SetFocusedDeviceIndex(focus.from);
        changes = 0;
        int writes = prefs().SaveCount();
        manager->SetCurrentIndex(focus.set);
        EXPECT_EQ(manager->CurrentIndex(), focus.readBack);
        EXPECT_EQ(changes, focus.raised);
        EXPECT_EQ(prefs().SaveCount(), writes + 1);
        EXPECT_EQ(manager->CurrentDevice(), manager->GetDevice(focus.readBack));
        // Runs over every device the manager can hold, locked slots included, so exactly one may
        // be active after a change.
        for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
            EXPECT_EQ(manager->GetDevice(i)->IsActive(), i == focus.readBack);
    }
}

TEST_F(DeviceFocusTest, OnlyTheFocusedDeviceWithInputOnReadsTheButtons)
{
    Device& focused = *manager->CurrentDevice();
    Device& other = *manager->GetDevice(1);
    ASSERT_NE(&focused, &other);

    struct ReadCase {
        const char* name;
        bool press;
        bool release;
        // Reads of the focused device with input on, with input off, and of another device.
        std::string focusedOn, focusedOff, unfocused;
    };
    // The rows are one continuous story and depend on their order: "held" presses nothing itself
    // and relies on the press of the row before it, and the last row releases that same press.
    const ReadCase cases[] = {
        { "nothing pressed", false, false, "000000", "000000", "000000" },
        { "pressed this frame", true, false, "110110", "000000", "000000" },
        { "held", false, false, "100100", "000000", "000000" },
        { "released this frame", false, true, "001001", "000000", "000000" },
    };
    for (const ReadCase& read : cases) {
        SCOPED_TRACE(read.name);
        if (read.press)
            PlayerInput::SetButton(Button::Center, true);
        if (read.release)
            PlayerInput::SetButton(Button::Center, false);
        // The frame turns the new button state into down and up edges. All reads below happen
        // within this one frame, so switching input off is the sole difference between the focused
        // reads, and a "pressed this frame" edge is still current for both.
        Frame();
        focused.SetInputEnabled(true);
        EXPECT_EQ(Reads(focused, Button::Center), read.focusedOn);
        EXPECT_EQ(Reads(other, Button::Center), read.unfocused);
        focused.SetInputEnabled(false);
        EXPECT_EQ(Reads(focused, Button::Center), read.focusedOff);
        focused.SetInputEnabled(true);
    }
}

TEST_F(DeviceFocusTest, OnlyTheFocusedDevicePlaysItsSounds)
{
    // The unfocused device goes first while the list is empty, so a sound it let through could not
    // be mistaken for the focused device's own.
    manager->GetDevice(1)->PlaySFX("egg_wobble");
    EXPECT_TRUE(sounds.empty());
    manager->CurrentDevice()->PlaySFX("egg_wobble");
    EXPECT_EQ(sounds, std::vector<std::string> { "egg_wobble" });
}

TEST_F(DeviceFocusTest, ColoursAndShakesFollowTheLoadedModelAndDefaultWithout)
{
    Device& device = *manager->CurrentDevice();
    // This reference is kept across the model load below, so the same colour object has to switch
    // from the defaults to the skin by itself.
    const Device::ColorData& colors = *device.Colors();
    EXPECT_TRUE(colors.UseDefaults());
    EXPECT_EQ(colors.ScreenPixelColor(), DeviceSkinColors::DEFAULT_SCREEN_PIXELS);
    EXPECT_EQ(colors.IconColor(), DeviceSkinColors::DEFAULT_UI_ICON);
    device.Shake(Device::ShakeType::Full); // no model: nothing to shake, nothing breaks
    EXPECT_EQ(device.SkinMaterial(), nullptr);
    EXPECT_FALSE(device.IsViewLoaded());

    const DeviceDatabase* database = DeviceDatabase::Instance();
    ASSERT_NE(database, nullptr);
    const DeviceSkinProperties* skin = database->GetSkinFromID(DeviceDatabase::DeviceDefault);
    ASSERT_NE(skin, nullptr);
    engine::GameObject& model = engine::GameObject::Create("Model");
    DeviceView& view = model.AddComponent<DeviceView>();
    DeviceViewShakeManager& shake = model.AddComponent<DeviceViewShakeManager>();
    // Shadows the member on purpose as a baseline: only the event raised by the model load may add
    // to the count.
    int changes = this->changes;
    ViewOf(device).SetView(&view, skin);

    EXPECT_TRUE(device.IsViewLoaded());
    EXPECT_FALSE(colors.UseDefaults());
    EXPECT_EQ(colors.ScreenPixelColor(), skin->SkinColors().Screen_Pixel());
    EXPECT_EQ(colors.UIButtonColorDark(), skin->SkinColors().UI_Button_Dark());
    EXPECT_EQ(ScreenOf(device).viewSetups, 1);
    EXPECT_EQ(this->changes, changes + 1); // a model change is a device change
    device.Shake(Device::ShakeType::Heavy);
    EXPECT_FLOAT_EQ(shake.Amount(), 0.8f);
}

TEST_F(DeviceFocusTest, CameraPosesComeFromTheModelsRegionsElseTheDefaults)
{
    Device& device = *manager->CurrentDevice();
    auto region = [](const char* name, glm::vec3 position) -> CameraRegion& {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<CameraRegion>();
    };
    // The defaults of the template's copy.
    DeviceViewCameraRegions& defaults = *device.gameObject().GetComponentInChildren<DeviceViewCameraRegions>();
    ReferenceSetter::Set(defaults, "_homeIn", region("default in", { 0, 0, 10 }));
    ReferenceSetter::Set(defaults, "_homeOut", region("default out", { 0, 0, 20 }));
    ReferenceSetter::Set(defaults, "_screen", region("default screen", { 0, 0, 30 }));
    engine::Camera& camera = *device.Camera()->Camera();
    const Device::CameraRegionData& regions = *device.CameraRegions();

    // Zoom blends Home from the out region towards the in region: with 20 and 10, a zoom of 0.25
    // gives 20 - 2.5 = 17.5, less the viewing distance. Screen ignores the zoom and stays at 30
    // less that distance.
    manager->SetCameraZoom(0.25f);
    // Forward is +z, so a region's pose stands its distance in front of it on -z.
    float distance = regions.HomeIn()->GetPerspectiveDistance(camera);
    EXPECT_NEAR(regions.Get(camera, CameraRegionID::Home).position.z, 20.f - 10.f * 0.25f - distance, 1e-3f);
    EXPECT_NEAR(regions.Get(camera, CameraRegionID::Screen).position.z, 30.f - distance, 1e-3f);

    // A model with only a screen region: Home keeps using the defaults.
    engine::GameObject& model = engine::GameObject::Create("Model");
    DeviceView& view = model.AddComponent<DeviceView>();
    DeviceViewCameraRegions& own = model.AddComponent<DeviceViewCameraRegions>();
    // Only the screen region is set on the model, so the choice between model and defaults has to
    // be made per region, not once for the whole set. Screen moves from 30 to 50 while Home still
    // returns the default object.
    ReferenceSetter::Set(own, "_screen", region("model screen", { 0, 0, 50 }));
    ViewOf(device).SetView(&view, nullptr);
    EXPECT_NEAR(regions.Get(camera, CameraRegionID::Screen).position.z, 50.f - distance, 1e-3f);
    EXPECT_EQ(regions.HomeIn(), defaults.HomeIn());

    // Distant is not configured: a warning, and the Home pose.
    CameraRegion::Values home = regions.Get(camera, CameraRegionID::Home);
    CameraRegion::Values distant = regions.Get(camera, CameraRegionID::Distant);
    EXPECT_EQ(distant.position, home.position);
}

TEST_F(DeviceFocusTest, TheZoomStartsOutUntilTheFirstHatchAndTheZoomInEventSetsIt)
{
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 0.f); // a new player has hatched nothing
    // Raised through the messenger, not called on the manager, so this also proves that the
    // manager listens. The focused device must report the same zoom, and the main camera must
    // target the manager's own properties.
    Messenger::Camera_ZoomIn.Raise();
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f);
    EXPECT_FLOAT_EQ(manager->CurrentDevice()->CameraZoom(), 1.f);
    EXPECT_EQ(manager->CurrentDevice()->GlobalDeviceCamera(), mainCamera);
    EXPECT_EQ(mainCamera->DeviceTarget(), &manager->CameraProperties());
}

TEST_F(DeviceFocusTest, ASecondManagerNeverReplacesTheRegisteredOne)
{
    // Destroying the second manager must not clear the registration, since it never held it;
    // destroying the registered one must. The last raise would reach a dead object if that manager
    // were still joined to the event.
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<DeviceManager>(); // without a template it makes no devices
    EXPECT_EQ(DeviceManager::Instance(), manager);
    engine::DestroyImmediate(second);
    EXPECT_EQ(DeviceManager::Instance(), manager);
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(DeviceManager::Instance(), nullptr);
    Messenger::Camera_ZoomIn.Raise(); // the destroyed manager left the event
}

TEST_F(DeviceFocusTest, TheSoundHubHearsWhetherTheFocusedCreatureSleeps)
{
    CreatureDataContainer& creature = manager->CurrentDevice()->Data()->CreatureRecord();
    creature.Init(EggID::Plain);
    creature.Hatch(CreatureID::Default);
    EXPECT_FALSE(AudioQueries::Ask(AudioQueries::IsFocusedCreatureSleeping));
    creature.StartCreatureSleep();
    EXPECT_TRUE(AudioQueries::Ask(AudioQueries::IsFocusedCreatureSleeping));
    // The creature in slot 0 is still asleep here. The answer turns false because the query
    // follows the focus to slot 1, where no creature was put to sleep.
    manager->SetCurrentIndex(1);
    EXPECT_FALSE(AudioQueries::Ask(AudioQueries::IsFocusedCreatureSleeping));
}
