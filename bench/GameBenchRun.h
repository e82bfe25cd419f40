#pragma once

#include "app/RegisterGameTypes.h"
#include "app/ServiceWiring.h"
#include "bench/HeadlessBenchContext.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneUtility.h"
#include "pet/device/DeviceManager.h"
#include "tests/support/TestRun.h"

#include <chrono>
#include <filesystem>

// A bench's run of the whole game with the game's types registered and the run wired as the program
// does it, stepped at the program's 30 frames a second; drawn offscreen on the shared headless context
// when `render`, without a renderer (no GL at all) otherwise.
struct GameBenchRun {
    static constexpr float FRAME_DELTA = 1.f / 30.f;

    TestRun run;
    engine::Runtime& runtime = run.context().StartRuntime();
    bool rendering;

    // `consentAnswered`: consent answered beforehand, as zofzof --consent does, so that no popup stands
    // over the scene.
    explicit GameBenchRun(bool render, bool consentAnswered = false)
        : rendering(render)
    {
        if (render)
            runtime.AddSystem<engine::RenderSystem>(HeadlessBenchContext());
        RegisterGameTypes();
        if (consentAnswered)
            ConfigureServices(std::filesystem::path("/nonexistent/services.conf"), false);
        WireGameRun();
    }

    // Levels the player up until every slot shows and puts another device model in each (the first
    // skin of each that the game offers).
    static void FillEverySlot()
    {
        PlayerData& player = PlayerData::Data();
        while (player.GetDeviceSlotsVisibleCount() < DeviceManager::MAX_DEVICE_COUNT && player.PlayerLevel() < 30)
            player.AddExperience(1'000'000);
        const DeviceDatabase& database = *DeviceDatabase::Instance();
        int slot = 0;
        for (int i = 0; i < database.DeviceCount() && slot < DeviceManager::MAX_DEVICE_COUNT; ++i) {
            const DeviceProperties& device = *database.GetDeviceFromIndex(i);
            for (int s = 0; s < device.SkinCount(); ++s) {
                const DeviceSkinProperties* skin = device.GetSkin(s);
                if (!skin || !skin->IsAvailableInGame())
                    continue;
                player.UnlockDeviceSkin(skin->ID());
                player.CurrentDevicesData().GetSlot(slot++).deviceSkinID = skin->ID();
                break;
            }
        }
    }

    // Loads the main scene as the program loads it and steps `frames` frames into it.
    void StartMainScene(int frames)
    {
        engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        for (int frame = 0; frame < frames; ++frame)
            Step();
    }

    void Step()
    {
        runtime.Step(FRAME_DELTA);
        if (rendering)
            engine::Graphics::Finish(); // GL queues work: count finished frames
    }

    // One step, in milliseconds.
    double TimedStep()
    {
        const auto start = std::chrono::steady_clock::now();
        Step();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};
