/*
 * Builds a complete device scene in code and gives tests access to its parts. SetUp brings up a
 * save world, a scripted random source, the type registrations and the sound hook. MakeScene then
 * creates the objects under an inactive root, links them through ReferenceSetter and switches the
 * root on last, so the manager starts with its references in place. Two test components take the
 * places of the screen and model managers: one records what it is asked, the other shows the model
 * it is handed. TearDown takes the fixture off the shared hooks before the save world goes.
 */
#pragma once

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "foundation/JsonSerialize.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/PlayerInput.h"
#include "pet/RegisterPetTypes.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "pet/device/DeviceServices.h"
#include "pet/poop/DeviceBubbler.h"
#include "pet/poop/DevicePooper.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"
#include "tests/pet/CareRulesTest.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SaveWorld.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Points one reference field of a component (by its saved name) at an object, as a scene file would.
class ReferenceSetter final : public engine::FieldVisitor {
public:
    ReferenceSetter(std::string_view name, const engine::Object& target)
        : _name(name)
        , _target(&target)
    {
    }

    // Walks the component's own field listing with a visitor that offers to fill in values, so the
    // private reference can be set without access to it. A wrong name and a target of an
    // unaccepted type both leave the field as it was and fail the test here, but the caller
    // carries on.
    static void Set(engine::Component& component, std::string_view name, const engine::Object& target)
    {
        ReferenceSetter setter(name, target);
        component.Fields(setter);
        EXPECT_TRUE(setter._found) << "no reference field " << name;
    }

    // Reading means that values flow from the visitor into the component, as in a load; VisitRef
    // relies on that when it writes the id.
    bool IsReading() const override { return true; }
    // Plain values are accepted and left alone, so the component keeps whatever it had in them.
    void Visit(std::string_view, bool&) override { }
    void Visit(std::string_view, std::int32_t&) override { }
    void Visit(std::string_view, std::int64_t&) override { }
    void Visit(std::string_view, float&) override { }
    void Visit(std::string_view, double&) override { }
    void Visit(std::string_view, std::string&) override { }
    void Visit(std::string_view, glm::vec2&) override { }
    void Visit(std::string_view, glm::vec3&) override { }
    void Visit(std::string_view, glm::vec4&) override { }
    void Visit(std::string_view, glm::quat&) override { }
    void VisitRef(std::string_view name, engine::ObjectId& id, const engine::RefType& type) override
    {
        // A target the field cannot hold is skipped just like a field of another name, so _found
        // stays false and Set reports it instead of storing an unusable id.
        if (name != _name || !type.accepts(_target))
            return;
        id = _target->Id();
        _found = true;
    }
    // Answers that there is nothing nested to read, so a reference inside an object or an array
    // cannot be set this way.
    bool BeginObject(std::string_view) override { return false; }
    void EndObject() override { }
    std::size_t BeginArray(std::string_view, std::size_t) override { return 0; }
    void EndArray() override { }

private:
    // A view, not a copy: the caller's string must outlive the setter, which in Set lives no
    // longer than the call.
    std::string_view _name;
    const engine::Object* _target;
    bool _found = false;
};

// A screen manager that only records what its device asks of it.
class RecordingScreenManager final : public AbstractScreenManager {
public:
    void GoToScreen(Screens screen) override
    {
        screens.push_back(screen);
        current = screen;
        // The skin is sampled at the moment of the call, so a test can tell whether the device's
        // data was in place before it asked for the screen. Without a device or data the sample is
        // empty.
        const DeviceDataContainer* data = Device() ? Device()->Data() : nullptr;
        skinAtLastScreen = data ? data->DeviceSkin() : "";
    }
    void Clear() override
    {
        // Counted apart from the screens: None is not added to the list, which holds just the
        // calls to GoToScreen in order.
        ++clears;
        current = Screens::None;
    }
    // Keeps repeated values too, so a redundant switch shows up in the list and not only in the
    // final state.
    void SetActive(bool active) override { activeStates.push_back(active); }
    void OnDeviceViewSetup(DeviceViewManager&) override { ++viewSetups; }
    Screens CurrentScreenID() const override { return current; }
    bool IsGame() const override { return false; }
    engine::Material* Material() const override { return material; }

    // False until the first SetActive call, then whatever the latest call passed.
    bool IsActive() const { return !activeStates.empty() && activeStates.back(); }

    std::vector<Screens> screens;
    std::vector<bool> activeStates;
    Screens current = Screens::None;
    std::string skinAtLastScreen;
    engine::Material* material = nullptr;
    int clears = 0;
    int viewSetups = 0;
};

// A model manager whose model the test puts in; it loads no model scenes of its own.
class SettableViewManager final : public DeviceViewManager {
public:
    // Left empty so that the base class's setup and frame work do not compete with the model a
    // test has put in.
    void OnSetup() override { }
    void OnFrame() override { }

    void SetView(::DeviceView* view, const DeviceSkinProperties* skin)
    {
        // Both fields change before the event is raised, so a listener that asks the manager sees
        // the new model together with its skin. The event goes out on each call, even for the same
        // view.
        _device = engine::Ref<::DeviceView>(view);
        _skinProperties = skin;
        OnViewChangeEvent.Raise();
    }
};

// A main scene's device manager over a template device with every element, on a fresh save with the
// game's catalogues. The random source answers each range at `rng->fraction` of its way.
class DeviceSceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        _world.emplace(ZOFZOF_ASSETS_DIR, analytics);
        auto random = std::make_unique<ScriptedRandom>();
        // The plain pointer is taken before the move, because the run context owns the source from
        // then on; rng must not be used or deleted as if the fixture owned it.
        rng = random.get();
        engine::RunContext::Current().UseRandom(std::move(random));
        engine::RegisterRenderTypes();
        RegisterPetTypes();
        engine::TypeRegistry::Register<RecordingScreenManager>("RecordingScreenManager");
        engine::TypeRegistry::Register<SettableViewManager>("SettableViewManager");
        // Stored in a member because leaving the event in TearDown needs the same handler that
        // joined it.
        _soundHandler = AudioManager::AudioHandler::HandlerType([this](const std::string& key) { sounds.push_back(key); });
        AudioManager::OnPlaySFXEvent.Join(_soundHandler);
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
        // Called for its effect: the player record exists before the test body starts, with the
        // scripted random source already in use.
        PlayerData::Data();
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it has to leave the event before the fixture is
        // destroyed. The two services are emptied as well, so that callbacks a test has set do not
        // reach the next one.
        AudioManager::OnPlaySFXEvent.Leave(_soundHandler);
        *DeviceServices::PlayMessageOnce = nullptr;
        *DeviceServices::ShowPhoneDevices = nullptr;
        _world.reset();
        RuntimeTest::TearDown();
    }

    // Levels the player up until `count` device slots show.
    static void UnlockSlots(int count)
    {
        // The level limit ends the loop when the count cannot be reached, and the assertion then
        // fails. It fails as well if more slots than asked for are already visible, since nothing
        // here takes slots away. A failed ASSERT leaves only this helper, not the calling test.
        PlayerData& player = PlayerData::Data();
        while (player.GetDeviceSlotsVisibleCount() < count && player.PlayerLevel() < 20)
            player.AddExperience(1'000'000);
        ASSERT_EQ(player.GetDeviceSlotsVisibleCount(), count);
    }

    // Makes the device's screen element under the template device: the recording screen manager unless
    // a test passes another (the screens' tests pass the authored element).
    using ScreenElement = std::function<AbstractScreenManager&(engine::GameObject& device)>;

    static AbstractScreenManager& RecordingScreenElement(engine::GameObject& device)
    {
        return engine::GameObject::Create("Screen", device.transform()).AddComponent<RecordingScreenManager>();
    }

    // Builds the scene: the manager's object, its template device and the main camera; the manager's
    // creation hook runs when its object is switched on at the end. The model manager is the
    // settable one and the screen element the recording one unless a test asks for others.
    template<typename ViewManager = SettableViewManager> DeviceManager& MakeScene(const ScreenElement& makeScreen = RecordingScreenElement)
    {
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.AddComponent<engine::Camera>();
        mainCamera = &cameraObject.AddComponent<DeviceCamera>();

        engine::GameObject& root = engine::GameObject::Create("DeviceManager");
        // Switched off before the manager is added. On an active root the creation hook would run
        // while _defaultDevice and _deviceCamera are still empty.
        root.SetActive(false);
        DeviceManager& manager = root.AddComponent<DeviceManager>();
        engine::GameObject& prototype = engine::GameObject::Create("Template", root.transform());
        Device& device = prototype.AddComponent<Device>();

        engine::GameObject& container = engine::GameObject::Create("Container", prototype.transform());
        engine::GameObject& view = engine::GameObject::Create("View", container.transform());
        auto& viewManager = view.AddComponent<ViewManager>();
        auto& bubbler = container.AddComponent<DeviceBubbler>();
        AbstractScreenManager& screenManager = makeScreen(prototype);
        // The creature is parented to the object of whatever component makeScreen returned, so a
        // custom element decides where the creature hangs.
        engine::GameObject& screen = screenManager.gameObject();
        auto& creature = engine::GameObject::Create("Creature", screen.transform()).AddComponent<CreatureManager>();
        engine::GameObject& target = engine::GameObject::Create("CameraTarget", prototype.transform());
        target.AddComponent<engine::Camera>();
        auto& cameraTarget = target.AddComponent<DeviceCameraTarget>();
        auto& pooper = engine::GameObject::Create("Pooper", prototype.transform()).AddComponent<DevicePooper>();
        auto& history = engine::GameObject::Create("History", prototype.transform()).AddComponent<DeviceHistoryCamera>();
        auto& regions = engine::GameObject::Create("DefaultRegions", prototype.transform()).AddComponent<DeviceViewCameraRegions>();

        // These strings must match the names the components report in Fields. Renaming one there
        // makes the matching call fail in Set rather than leave an empty reference behind.
        ReferenceSetter::Set(device, "_deviceCameraTarget", cameraTarget);
        ReferenceSetter::Set(device, "_defaultCameraRegions", regions);
        ReferenceSetter::Set(device, "_screenManager", screenManager);
        ReferenceSetter::Set(device, "_creatureManager", creature);
        ReferenceSetter::Set(device, "_deviceContainer", container);
        ReferenceSetter::Set(device, "_deviceViewManager", viewManager);
        ReferenceSetter::Set(device, "_pooper", pooper);
        ReferenceSetter::Set(device, "_bubbler", bubbler);
        ReferenceSetter::Set(device, "_historyCamera", history);
        ReferenceSetter::Set(manager, "_defaultDevice", device);
        ReferenceSetter::Set(manager, "_deviceCamera", *mainCamera);
        templateDevice = &device;

        root.SetActive(true);
        return manager;
    }

    // Unchecked casts: the first needs the recording screen element and the second the settable
    // view manager, so a scene made with others must not use the matching accessor.
    static RecordingScreenManager& ScreenOf(const Device& device) { return static_cast<RecordingScreenManager&>(*device.Screen()); }
    static SettableViewManager& ViewOf(const Device& device) { return static_cast<SettableViewManager&>(*device.ViewManager()); }
    static engine::Transform& ContainerOf(const Device& device) { return device.DeviceContainer()->transform(); }

    // The record as the store holds it now.
    PlayerData Saved() { return JsonSerialize::Json::Deserialize<PlayerData>(prefs().GetString(PlayerData::KEY).value_or("{}")); }
    // A reference into the live record, so writing through it changes what the game reads at once.
    // Saved shows only what has reached the store.
    static PlayerCurrentDevicesData::DeviceData& Slot(int index) { return PlayerData::Data().CurrentDevicesData().GetSlot(index); }

    ScriptedRandom* rng = nullptr;
    RecordingCareAnalytics analytics;
    std::vector<std::string> sounds;
    // Both pointers are null until MakeScene has run, and the scene's objects own what they point
    // at.
    DeviceCamera* mainCamera = nullptr;
    Device* templateDevice = nullptr;

private:
    // Optional so that the world can be built after the base SetUp and destroyed before the base
    // TearDown, instead of living as long as the fixture.
    std::optional<SaveWorld> _world;
    AudioManager::AudioHandler::HandlerType _soundHandler;
};
