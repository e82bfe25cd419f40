// The camera app played through the program: opened from the HUD's camera button, a photo taken and
// shared for stars, and the phone put away with the back key.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

TEST(CameraScriptTest, APhotoTakenFromTheHudIsSharedForStarsAndTheBackKeyPutsThePhoneAway)
{
    // The desktop share sheet keeps the photo in the pictures folder: this run's own.
    const std::filesystem::path pictures
        = std::filesystem::temp_directory_path() / ("zofzof-camera-pictures-" + std::to_string(std::random_device {}()));
    ScriptRun::Options options;
    options.size = "640x360";
    options.environment = { "XDG_PICTURES_DIR=" + pictures.string() };
    ScriptRun run = ScriptRun::Play("phone-camera.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const std::string& output = run.Output();
    EXPECT_NE(output.find("[ScreenshotRegionManager] Engaging Camera"), std::string::npos) << "photo mode while the app is open";
    EXPECT_NE(output.find("[ScreenshotRegionManager] Disengaging Camera"), std::string::npos) << "and left with it";
    EXPECT_NE(output.find("[ShareSheet] The photo was saved as " + pictures.string()), std::string::npos) << "the photo was shared";
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos);
    EXPECT_NE(output.find("[InputManager] Setting CurrentState: Game", opened), std::string::npos) << "the back key closed the phone";

    const nlohmann::json& before = run.Json("saves/before.json");
    const nlohmann::json& shared = run.Json("saves/shared.json");
    EXPECT_EQ(JsonAt(shared, "_currency").get<int>(), JsonAt(before, "_currency").get<int>() + 7) << "seven stars for the share";
    EXPECT_EQ(JsonAt(before, "_socialData/_previousRewardShareDate").get<std::int64_t>(), 0);
    EXPECT_NE(JsonAt(shared, "_socialData/_previousRewardShareDate").get<std::int64_t>(), 0) << "the cooldown began";
    EXPECT_EQ(JsonAt(run.Json("saves/closed.json"), "_currency"), JsonAt(shared, "_currency"));

    run.ExpectMatchesReference("shots/camera.png", "phone_camera");
    run.ExpectMatchesReference("shots/photo.png", "phone_camera_photo");
    std::filesystem::remove_all(pictures);
}
