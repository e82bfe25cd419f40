#pragma once

#include "data/catalogues/DeviceDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInputBackend.h"
#include "pet/creature/EggView.h"
#include "screens/home/FailScreen.h"
#include "screens/home/HomeEggScreen.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/HomeScreenIcon.h"
#include "screens/home/StartScreen.h"
#include "tests/screens/ScreenSceneTest.h"

#include <optional>
#include <string>
#include <vector>

// The main scene's devices with the authored start, home, egg and failure screens; the screens they
// lead to are recording screens (egg selection, sleep, idle love, stars) or placeholders.
class HomeScreensTest : public ScreenSceneTest {
protected:
    static nlohmann::json HomeReferences()
    {
        nlohmann::json references = RecordedReferences();
        references["_startScreen"] = "Devices/Screens/Home/StartScreen";
        references["_homeScreen"] = "Devices/Screens/Home/HomeScreen";
        references["_homeEggScreen"] = "Devices/Screens/Home/HomeEggScreen";
        references["_homeFailScreen"] = "Devices/Screens/Home/FailScreen";
        // The screens past the menu are not under test: placeholders show where the menu leads.
        for (const char* field : { "_mapScreen", "_careScreen", "_hygieneScreen", "_poopScreen", "_statsScreen" })
            references[field] = "";
        return references;
    }

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    // A new, empty runtime for the next case of a table, with its player input and scripted keys; the
    // run (its save among it) stays.
    void RestartScene()
    {
        RestartRuntime();
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    // Slot `index` with the default device and an egg, hatched into `species` when given.
    static PlayerCreatureData& PrepareSlot(int index, EggID egg, std::optional<CreatureID> species = std::nullopt)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(index);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(egg);
        if (species) {
            creature.Hatch(CreatureID::Default);
            slot.creatureData.creatureID = *species;
        }
        PlayerData::Save();
        return slot.creatureData;
    }

    DeviceManager& MakeHomeScene()
    {
        manager = &MakeScreenScene(HomeReferences());
        return *manager;
    }

    Device& DeviceAt(int index) const { return *manager->GetDevice(index); }
    static CreatureDataContainer& CreatureOf(Device& device) { return device.Data()->CreatureRecord(); }

    template<typename T> static T* ShownAs(const Device& device) { return dynamic_cast<T*>(Shown(device)); }

    // One press and release of a device button on the focused device (two frames).
    void Press(engine::input::KeyCode key)
    {
        keys->KeyDown(key);
        Frame();
        keys->KeyUp(key);
        Frame();
    }
    void PressLeft() { Press(engine::input::KeyCode::LeftArrow); }
    void PressRight() { Press(engine::input::KeyCode::RightArrow); }
    void PressCenter() { Press(engine::input::KeyCode::UpArrow); }

    // Frames for `seconds` of the fixed frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // The animator is in the named state of its base layer.
    static bool IsPlaying(const engine::Animator* animator, const std::string& state)
    {
        return animator && animator->GetCurrentAnimatorStateInfo(0).fullPathHash == engine::Animator::StringToHash("Base Layer." + state);
    }

    // The sounds the screens played (the creature's and the items' own sounds left out), in order.
    std::vector<std::string> ScreenSounds() const
    {
        std::vector<std::string> heard;
        for (const std::string& key : sounds)
            for (const char* prefix : { "ui_", "fail_", "egg_", "device_" })
                if (key.starts_with(prefix))
                    heard.push_back(key);
        return heard;
    }

    static bool FlagsOn(const Device& device) { return device.IsInputEnabled() && device.CanChangeDevice(); }

    DeviceManager* manager = nullptr;
    engine::input::ScriptedInputBackend* keys = nullptr;
};
