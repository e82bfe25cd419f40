// The code app played through the program against the stand-in services: a code redeemed once, the
// same code refused as used in a later visit, an unknown code refused, and every code refused when
// the table is missing.
#include "tests/app/ScriptRun.h"
#include "tests/services/StandIns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Stars(const nlohmann::json& save) { return JsonAt(save, "_currency").get<int>(); }

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(CodeScriptTest, TheServedCodeIsRedeemedOnceAndUsedOrUnknownCodesAreRefused)
{
    StandIns standIns;
    ASSERT_TRUE(standIns.Started());
    ScriptRun run
        = ScriptRun::Play("code-redeem.script", { .size = "1280x720", .arguments = { "--services", standIns.ServicesFile().string() } });
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    const std::string& output = run.Output();
    EXPECT_EQ(Count(output, "[CodeData] Loading the reward-code table"), 3u) << "one download per submission";
    EXPECT_NE(output.find("TRY REDEEM CODE: 'Stand-In' - RESPONSE: Success"), std::string::npos) << output;
    EXPECT_NE(output.find("TRY REDEEM CODE: 'standin' - RESPONSE: Error_AlreadyRedeemed"), std::string::npos);
    EXPECT_NE(output.find("TRY REDEEM CODE: 'nope' - RESPONSE: Error_Other"), std::string::npos);

    const int before = Stars(run.Json("saves/first.json")) - 7;
    EXPECT_GE(before, 0);
    EXPECT_EQ(Stars(run.Json("saves/second.json")), before + 7) << "a used code grants nothing";
    EXPECT_EQ(Stars(run.Json("saves/third.json")), before + 7);

    run.ExpectMatchesReference("shots/typed.png", "phone_code_typed");
    run.ExpectMatchesReference("shots/waiting.png", "phone_code_waiting");
    run.ExpectMatchesReference("shots/first.png", "phone_code_success");
    run.ExpectMatchesReference("shots/second.png", "phone_code_used");
}

TEST(CodeScriptTest, WithoutTheTableEveryCodeIsTheGenericError)
{
    StandIns standIns({ "codes=missing" });
    ASSERT_TRUE(standIns.Started());
    ScriptRun run
        = ScriptRun::Play("code-redeem.script", { .size = "1280x720", .arguments = { "--services", standIns.ServicesFile().string() } });
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(Count(run.Output(), "- RESPONSE: Error_Other"), 3u) << run.Output();
    EXPECT_EQ(Stars(run.Json("saves/third.json")), Stars(run.Json("saves/first.json")));
    run.ExpectMatchesReference("shots/first.png", "phone_code_error");
}
