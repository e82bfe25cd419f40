// The player intro played through the program on a new player's first launch: the splash leads to it,
// then the opening dialogue, the form that refuses a missing name and saves the name and the look, the
// closing dialogue, and the title scene after it.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(IntroScriptTest, AFirstRunNamesAndDressesTheAvatarAndGoesOnToTheTitle)
{
    ScriptRun::Options options;
    options.size = "640x360";
    options.launch = true;
    ScriptRun run = ScriptRun::Play("intro-first-run.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json refused = run.Json("saves/refused.json");
    EXPECT_EQ(JsonAt(refused, "_playerName"), "PLAYER NAME") << "an empty name is not saved";

    const nlohmann::json dressed = run.Json("saves/dressed.json");
    EXPECT_EQ(JsonAt(dressed, "_avatarData/_slotData/hair"), "hair_none") << "right from the saved last choice wraps";
    EXPECT_EQ(JsonAt(dressed, "_avatarData/_slotData/hairColor"), "haircolor_black");
    EXPECT_EQ(JsonAt(dressed, "_avatarData/_slotData/skinColor"), "skin_light");
    EXPECT_EQ(JsonAt(dressed, "_hasSetupSceneBeenCompleted"), false);

    const nlohmann::json named = run.Json("saves/named.json");
    EXPECT_EQ(JsonAt(named, "_playerName"), "Zoe <i>") << "trimmed, and kept as typed";
    EXPECT_EQ(JsonAt(named, "_hasSetupSceneBeenCompleted"), false) << "only after the closing dialogue";

    EXPECT_EQ(JsonAt(run.Json("saves/done.json"), "_hasSetupSceneBeenCompleted"), true);
    EXPECT_NE(run.Output().find("[SceneLoader] Loading Scene: scene_titleScreen"), std::string::npos) << run.Output();
    EXPECT_EQ(JsonAt(run.Json("saves/title.json"), "_playerName"), "Zoe <i>");

    run.ExpectMatchesReference("shots/intro-form.png", "intro_form");
    // The title's letters stand over the main scene: the intro's plain sky is gone.
    const std::optional<engine::Image> title = run.Png("shots/title.png");
    ASSERT_TRUE(title);
    const engine::Color32 corner = title->GetPixel(4, 4);
    EXPECT_FALSE(corner.r == 158 && corner.g == 204 && corner.b == 237) << "still the intro's backdrop";
}

// The same form as a French and an Arabic player see it, the language picked from the system's at
// the first start.
class IntroFormLanguageTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> { };

TEST_P(IntroFormLanguageTest, TheFormReadsInThePlayersLanguage)
{
    const auto& [name, locale] = GetParam();
    ScriptRun::Options options;
    options.size = "640x360";
    options.launch = true;
    options.environment = { std::string("LANG=") + locale, "LC_ALL=", "LC_MESSAGES=" };
    ScriptRun run = ScriptRun::Play("intro-first-run.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(JsonAt(run.Json("saves/named.json"), "_playerName"), "Zoe <i>");
    run.ExpectMatchesReference("shots/intro-form.png", std::string("intro_form_") + name);
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroFormLanguageTest,
    ::testing::Values(std::pair { "french", "fr_FR.UTF-8" }, std::pair { "arabic", "ar_EG.UTF-8" }),
    [](const auto& info) { return std::string(info.param.first); });
