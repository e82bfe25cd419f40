/*
 * Gives phone tests a device scene with the phone's types registered, scripted keys, counted light
 * haptics and an asset folder in which one app is replaced by a recording screen. SetUp builds
 * this in order: the base scene, the asset folder, the input, the types, then the vibrator. A test
 * then makes a phone with MakePhone or MakePhoneOnHome and advances it by frames. Tests that need
 * apps to be absent override LeftOutScreens, which is read while the asset folder is built.
 */
#pragma once

#include "phone/RegisterPhoneTypes.h"
#include "phone/shell/Phone.h"
#include "phone/stack/AbstractPhoneScreen.h"
#include "phone/stack/PhoneScreenManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "foundation/platform/AbstractVibrator.h"
#include "foundation/platform/Vibrator.h"
#include "localisation/RegisterTypes.h"
#include "tests/pet/DeviceSceneTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// An app screen that records what the stack asks of it.
class RecordingPhoneScreen final : public AbstractPhoneScreen {
public:
    void OnEnter() override
    {
        entered = true;
        // Both links are noted at the moment of entry, since a later look could not tell whether
        // the stack had set them before or after calling OnEnter.
        managerAtEnter = ScreenManager.Get() != nullptr;
        headerBarAtEnter = HeaderBar() != nullptr;
    }
    void OnExit() override { ++exits; }

    bool entered = false;
    bool managerAtEnter = false;
    // Starts true, unlike the flags above, so false can only come from an entry that found no
    // header bar.
    bool headerBarAtEnter = true;
    int exits = 0;
};

// Counts the light haptics of the presses.
class CountingVibrator final : public Vibration::AbstractVibrator {
public:
    // Keeps a reference to the caller's counter, so the counter has to outlive this object; the
    // other kinds of feedback are accepted and not counted.
    explicit CountingVibrator(int& lights)
        : _lights(lights)
    {
    }
    void Feedback_Success() override { }
    void Feedback_Warning() override { }
    void Feedback_Error() override { }
    void Impact_Light() override { ++_lights; }
    void Impact_Medium() override { }
    void Impact_Heavy() override { }
    void SelectionChange() override { }
    void Stop() override { }

private:
    int& _lights;
};

// The device scene with the phone's types. The assets are the game's, seen through a folder of this
// test's own that adds one recording app screen ("Progress") and lacks nothing else.
class PhoneTest : public DeviceSceneTest {
protected:
    // The app whose template is swapped for the recording screen; the file name and object name
    // written in UseAssetsWithRecordingScreen have to go on matching it.
    static constexpr PhoneScreen RECORDING_APP = PhoneScreen::Progress;

    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        // Done before a phone is loaded, so that its templates come from this test's folder.
        UseAssetsWithRecordingScreen();
        keys = &engine::input::ScriptedInputBackend::Install();
        RegisterLocalisationTypes();
        RegisterPhoneTypes();
        // The written template names its component by this string, so the two have to stay the
        // same.
        engine::TypeRegistry::Register<RecordingPhoneScreen>("RecordingPhoneScreen");
        Vibrator::SetBackend(std::make_unique<CountingVibrator>(lightHaptics));
        Vibrator::SetIsEnabled(true);
    }

    void TearDown() override
    {
        // The backend refers to lightHaptics in this fixture, so it is dropped while the fixture
        // still exists.
        Vibrator::SetBackend(nullptr);
        DeviceSceneTest::TearDown();
    }

    // The authored phone, copied into the scene.
    Phone& MakePhone()
    {
        engine::GameObject* prototype = engine::Templates::Load("Phone/Phone");
        EXPECT_NE(prototype, nullptr);
        engine::GameObject& copy = engine::Instantiate(*prototype);
        return *copy.GetComponent<Phone>();
    }

    // The authored phone, copied into the scene and opened on its home app, its opening settled.
    Phone& MakePhoneOnHome()
    {
        Phone& phone = MakePhone();
        Frame();
        phone.ShowHome();
        Frames(60);
        return phone;
    }

    // The Escape key down for one frame.
    void PressBack()
    {
        // The release gets a frame of its own, so a second call is seen as a new press and not as
        // a key still held.
        keys->KeyDown(engine::input::KeyCode::Escape);
        Frame();
        keys->KeyUp(engine::input::KeyCode::Escape);
        Frame();
    }

    // Counts exact matches over everything recorded so far; a test that cares about one action
    // clears the list first.
    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    // App template files this test's folder lacks, as though those apps were not made yet.
    virtual std::vector<std::string> LeftOutScreens() const { return {}; }

    int lightHaptics = 0;
    engine::input::ScriptedInputBackend* keys = nullptr;

private:
    void UseAssetsWithRecordingScreen()
    {
        const std::filesystem::path source = ZOFZOF_ASSETS_DIR;
        const std::filesystem::path root = dataFolder() / "assets";
        // Phone and Phone/Screens are made as real folders, because entries inside them are chosen
        // one by one; a link to the whole folder would leave no room for a replacement. The rest
        // is linked and not copied, so it stays the same as the game's assets.
        std::filesystem::create_directories(root / "Phone" / "Screens");
        for (const auto& entry : std::filesystem::directory_iterator(source))
            if (entry.path().filename() != "Phone")
                std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(source / "Phone"))
            if (entry.path().filename() != "Screens")
                std::filesystem::create_symlink(entry.path(), root / "Phone" / entry.path().filename());
        // Asked for from SetUp and not from a constructor, so an override in a derived fixture is
        // the one that answers.
        const std::vector<std::string> leftOut = LeftOutScreens();
        // The game's own progress screen is left unlinked on purpose: writing the replacement
        // through a link would overwrite the real asset.
        for (const auto& entry : std::filesystem::directory_iterator(source / "Phone" / "Screens"))
            if (entry.path().filename() != "ProgressScreen.template.json"
                && std::find(leftOut.begin(), leftOut.end(), entry.path().filename().string()) == leftOut.end())
                std::filesystem::create_symlink(entry.path(), root / "Phone" / "Screens" / entry.path().filename());
        // A minimal screen whose anchors run from 0 to 1 with no extra size, so it fills its
        // parent. The ids are distinct within the file, and the title key gives the screen a term
        // to show.
        nlohmann::json screen = { { "name", "ProgressScreen" }, { "id", 1 }, { "layer", 30 },
            { "components",
                { { { "type", "RectTransform" }, { "id", 2 },
                      { "fields", { { "_anchorMin", { 0, 0 } }, { "_anchorMax", { 1, 1 } }, { "_sizeDelta", { 0, 0 } } } } },
                    { { "type", "CanvasGroup" }, { "id", 3 } },
                    { { "type", "RecordingPhoneScreen" }, { "id", 4 }, { "fields", { { "_titleLocKey", "phone/apps/help" } } } } } } };
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the resources are pointed at the folder.
        std::ofstream(root / "Phone" / "Screens" / "ProgressScreen.template.json") << screen.dump(1);
        engine::Resources::UseRoot(root);
    }
};
