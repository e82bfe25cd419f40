#pragma once

#include "app/RegisterGameTypes.h"
#include "app/ServiceWiring.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "pet/CreatureDataContainer.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"
#include "tests/app/PngFiles.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A test's run of the whole game drawn through the suite's headless EGL context, on a frame of
// Width x Height pixels, with the game's types and services wired as the program wires them.
template<int Width, int Height> class HeadlessGameTest : public RuntimeTest {
protected:
    static constexpr int FRAME_WIDTH = Width;
    static constexpr int FRAME_HEIGHT = Height;

    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_WIDTH, FRAME_HEIGHT); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        // The screen is the context's frame (each test starts on the size the process had).
        engine::Screen::SetSize(FRAME_WIDTH, FRAME_HEIGHT);
        // Through a named reference: in this template clang takes runtime() for a dependent call.
        engine::Runtime& run = runtime();
        run.AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        RegisterGameTypes();
        // Consent answered beforehand, as zofzof --consent does: the pictures are of the game, not of
        // the consent popup.
        ConfigureServices(std::filesystem::path("/nonexistent/services.conf"), false);
        WireGameRun();
    }

    // A player past the tutorial's first steps: three device slots (and the levels they take), the
    // phone, the device buttons and the goal list ready, and a plain egg in the first slot.
    static void ReadyAPlayerPastTheFirstSteps()
    {
        PlayerData& player = PlayerData::Data();
        while (player.GetDeviceSlotsVisibleCount() < 3 && player.PlayerLevel() < 20)
            player.AddExperience(1'000'000);
        player.SetProgressFlag(ProgressFlag::Hatched_A_Zof);
        player.SetProgressFlag(ProgressFlag::Ready_For_Phone);
        player.SetProgressFlag(ProgressFlag::Ready_For_Device_Buttons);
        player.SetProgressFlag(ProgressFlag::Ready_For_Goal_List);
        CreatureDataContainer(player.CurrentDevicesData().GetSlot(0).creatureData).Init(EggID::Plain);
    }

    // Shows the phone's home and runs frames until it takes input, `frames` at the most; whether it does.
    [[nodiscard]] bool ShowThePhonesHome(Phone& phone, int frames)
    {
        phone.ShowHome();
        for (int frame = 0; frame < frames && phone.CurrentState() != Phone::State::Showing; ++frame)
            Frame();
        return phone.CurrentState() == Phone::State::Showing;
    }

    // Compares the frame with the named reference (written instead when ZOFZOF_UPDATE_REFERENCES=1);
    // the frame is kept in the build folder either way.
    static void ExpectMatchesReference(const engine::Image& image, const std::string& name)
    {
        WritePng(image, std::filesystem::path(APP_TEST_OUTPUT) / (name + ".png"));
        const auto referencePath = std::filesystem::path(APP_TEST_REFERENCES) / (name + ".png");
        if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1")
            WritePng(image, referencePath);
        auto reference = ReadPng(referencePath);
        ASSERT_TRUE(reference) << "missing reference " << referencePath;
        ASSERT_EQ(image.width(), reference->width());
        ASSERT_EQ(image.height(), reference->height());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            const auto& a = image.pixels()[i];
            const auto& b = reference->pixels()[i];
            if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24)
                ++differing;
        }
        EXPECT_LE(differing, image.pixels().size() / 100) << name << ": the picture is in " << APP_TEST_OUTPUT;
    }
};
