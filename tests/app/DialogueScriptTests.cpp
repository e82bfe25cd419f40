// The message box played through the program: a new creature's welcome message on its first visit
// home, typed out, completed and closed by taps, recorded once in the save and not played again after
// a restart; in the three languages of the term table, picked from the system language at first start.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int WELCOME = 0; // TextMessageID::Tutorial_Device_Home_Start

struct LanguageCase {
    const char* name;
    const char* locale;
};

int CountViewed(const nlohmann::json& save, int id)
{
    const nlohmann::json& viewed = JsonAt(save, "_playerProgressData/_textMessagesViewed");
    if (!viewed.is_array())
        return -1;
    return static_cast<int>(std::count(viewed.begin(), viewed.end(), id));
}

// The speech bubble is white where the box stands; the scene behind it is not.
bool BubbleShows(const engine::Image& shot)
{
    const engine::Color32 pixel = shot.GetPixel(shot.width() * 3 / 4, shot.height() / 7);
    return pixel.r > 235 && pixel.g > 235 && pixel.b > 235;
}

class WelcomeMessageScriptTest : public ::testing::TestWithParam<LanguageCase> { };

} // namespace

TEST_P(WelcomeMessageScriptTest, PlaysOnceInTheMessageBoxAndNotAgainAfterARestart)
{
    const LanguageCase& language = GetParam();
    ScriptRun::Options options;
    options.environment = { std::string("LANG=") + language.locale, "LC_ALL=", "LC_MESSAGES=" };
    ScriptRun run = ScriptRun::Play("welcome-message.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    EXPECT_EQ(CountViewed(run.Json("saves/open.json"), WELCOME), 1) << "recorded as the dialogue started";
    EXPECT_EQ(CountViewed(run.Json("saves/closed.json"), WELCOME), 1);
    EXPECT_EQ(CountViewed(run.Json("saves/restarted.json"), WELCOME), 1) << "viewed once, whatever follows";

    auto typing = run.Png("shots/typing.png");
    auto closed = run.Png("shots/closed.png");
    auto restarted = run.Png("shots/restarted.png");
    ASSERT_TRUE(typing && closed && restarted);
    EXPECT_TRUE(BubbleShows(*typing)) << "the box is open while the line types";
    EXPECT_FALSE(BubbleShows(*closed)) << "the last tap closed the box";
    EXPECT_FALSE(BubbleShows(*restarted)) << "the welcome did not play again after the restart";
    EXPECT_EQ(run.Output().find("[DialogueSystem] Dialogue System is already running!"), std::string::npos);

    const std::string prefix = std::string("dialogue_welcome_") + language.name;
    run.ExpectMatchesReference("shots/typing.png", prefix + "_typing");
    run.ExpectMatchesReference("shots/line.png", prefix + "_line");
    run.ExpectMatchesReference("shots/last.png", prefix + "_last");
}

INSTANTIATE_TEST_SUITE_P(Languages, WelcomeMessageScriptTest,
    ::testing::Values(
        LanguageCase { "english", "en_GB.UTF-8" }, LanguageCase { "french", "fr_FR.UTF-8" }, LanguageCase { "arabic", "ar_EG.UTF-8" }),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });
