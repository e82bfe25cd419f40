// The launch road played by the program: a first launch plays the whole splash (taps do not skip it),
// then asks for consent and goes on to the intro; a later launch of a player who finished the intro
// skips the splash by taps, starts at the title and reaches the devices through Play.
#include "ScriptRun.h"
#include "data/save/PlayerData.h"
#include "engine/platform/SqlitePreferences.h"
#include "foundation/JsonSerialize.h"
#include "tests/services/StandIns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::size_t Count(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// Where `line` first appears in the output (npos when it does not).
std::size_t At(const std::string& text, const std::string& line) { return text.find(line); }

// A new player: the card (1 s to 4.6 s), the clip (from about 5.6 s, two seconds), a second's pause,
// then the consent popup, answered with its allow button.
const char* const FIRST_LAUNCH = R"(wait 2s
touch down 50% 50%
touch up
wait 0.5s
screenshot splash-card.png
wait 3.5s
screenshot splash-clip.png
wait 4.5s
touch down 70% 84%
touch up
wait 1s
dump settings settings.json
quit
)";

// A returning player: a tap 0.6 s into the card, one 0.5 s into the clip, the title, Play.
const char* const SECOND_LAUNCH = R"(wait 1.6s
touch down 50% 50%
touch up
wait 1.6s
touch down 50% 50%
touch up
wait 2s
dump settings skipped.json
wait 6s
screenshot title.png
touch down 50% 77%
touch up
wait 4s
screenshot devices.png
dump save save.json
quit
)";

TEST(LaunchScriptTest, AFirstLaunchPlaysTheWholeSplashThenAsksForConsentAndGoesToTheIntro)
{
    StandIns standIns;
    ASSERT_TRUE(standIns.Started());
    ScriptRun run = ScriptRun::PlayText(FIRST_LAUNCH,
        { .size = "640x360", .arguments = { "--services", standIns.ServicesFile().string() }, .consent = "", .launch = true });
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    const std::string output = run.Output();

    // The tap during the card changed nothing: the clip still played after it, and only then came
    // the popup.
    EXPECT_EQ(Count(output, "[GDPR] Showing the consent popup"), 1u) << output;
    EXPECT_LT(At(output, "screenshot splash-clip.png"), At(output, "[GDPR] Showing the consent popup")) << output;
    EXPECT_EQ(Count(output, "[App] Consent answered; tracking allowed"), 1u) << output;
    EXPECT_EQ(Count(output, "[SceneLoader] Loading Scene: scene_playerIntro"), 1u) << output;
    EXPECT_EQ(Count(output, "[SceneLoader] Loading Scene: scene_titleScreen"), 0u) << output;
    EXPECT_EQ(Count(output, "[Startup] VideoPlayer error"), 0u) << output;
    EXPECT_EQ(run.Json("settings.json").value("_hasSplashScreenBeenViewed", false), true);

    // Tracking allowed: "game_opened" reached the analytics, after the answer.
    std::ifstream analytics(run.DataFolder() / "analytics.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(lines, "\"event\":\"game_opened\""), 1u) << lines;

    run.ExpectMatchesReference("splash-card.png", "launch_splash_card");
    run.ExpectMatchesReference("splash-clip.png", "launch_splash_clip");
}

TEST(LaunchScriptTest, ALaterLaunchSkipsTheSplashByTapsAndStartsAtTheTitle)
{
    ScriptRun first = ScriptRun::PlayText("wait 12s\nquit\n", { .launch = true });
    ASSERT_EQ(first.ExitCode(), 0) << first.Output();
    {
        // The player finished the intro on that launch.
        auto preferences = engine::SqlitePreferences::Open(first.DataFolder() / "preferences.db");
        ASSERT_NE(preferences, nullptr);
        PlayerData record;
        nlohmann::json save = nlohmann::json::parse(JsonSerialize::Json::Serialize(record));
        save["_hasSetupSceneBeenCompleted"] = true;
        preferences->SetString(PlayerData::KEY, save.dump());
        ASSERT_TRUE(preferences->Save());
    }

    ScriptRun second = ScriptRun::PlayText(SECOND_LAUNCH, { .dataFolder = first.DataFolder(), .size = "640x360", .launch = true });
    ASSERT_EQ(second.ExitCode(), 0) << second.Output();
    const std::string output = second.Output();
    // Both panels were cut short: the title was asked for within the first 5.3 s (unskipped, the
    // splash alone takes 8.7 s).
    ASSERT_NE(At(output, "[SceneLoader] Loading Scene: scene_titleScreen"), std::string::npos) << output;
    EXPECT_LT(At(output, "[SceneLoader] Loading Scene: scene_titleScreen"), At(output, "dump settings skipped.json")) << output;
    EXPECT_EQ(Count(output, "[SceneLoader] Loading Scene: scene_playerIntro"), 0u) << output;
    EXPECT_EQ(Count(output, "[GDPR] Showing the consent popup"), 0u) << output;

    // Play: the input is the devices' again once the title has gone.
    EXPECT_LT(At(output, "Title Screen: BEGAN"), At(output, "screenshot title.png")) << output;
    EXPECT_LT(At(output, "touch down 50% 77%"), At(output, "Title Screen: continuing to Game")) << output;
    EXPECT_LT(At(output, "Title Screen: continuing to Game"), At(output, "screenshot devices.png")) << output;
    EXPECT_EQ(JsonAt(second.Json("save.json"), "_hasSetupSceneBeenCompleted"), true);

    second.ExpectMatchesReference("title.png", "launch_title");
    second.ExpectMatchesReference("devices.png", "launch_title_devices");
}

} // namespace
