// The code app played through the program against the stand-in services: a code redeemed once, the
// same code refused as used in a later visit, an unknown code refused, and every code answered with
// the service out of reach when the table is missing; the wait for a late table, one that never comes,
// and codes outside their dates.
#include "tests/app/ScriptRun.h"
#include "tests/services/StandIns.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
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

TEST(CodeScriptTest, WithoutTheTableEveryCodeSaysTheServiceCannotBeReached)
{
    StandIns standIns({ "codes=missing" });
    ASSERT_TRUE(standIns.Started());
    ScriptRun run
        = ScriptRun::Play("code-redeem.script", { .size = "1280x720", .arguments = { "--services", standIns.ServicesFile().string() } });
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(Count(run.Output(), "- RESPONSE: Error_Other"), 3u) << run.Output();
    EXPECT_EQ(Stars(run.Json("saves/third.json")), Stars(run.Json("saves/first.json")));
    run.ExpectMatchesReference("shots/first.png", "phone_code_unreachable");
}

namespace {

const char* const ENDED_TABLE
    = R"({"_groups":[{"_name":"ended","_code":"standin","_startDate":"Jan 1, 2000","_endDate":"Jan 1, 2026","_items":[{"_type":400,"_count":7}]}]})";
const char* const LATER_TABLE
    = R"({"_groups":[{"_name":"later","_code":"standin","_startDate":"Jan 1, 2099","_endDate":"Jan 1, 2100","_items":[{"_type":400,"_count":7}]}]})";

// One submission of "Stand-In" (code-wait.script) against a table that is late, never comes, or lists
// the code outside its dates (the script's clock stands in March 2026).
struct WaitCase {
    const char* name;
    bool slow;          // the table's reply is held back (up to a minute)
    bool release;       // and let go once the game has waited past the ready delay
    const char* table;  // the table served; null: the stand-in's own, "standin" always valid
    const char* response;
    int granted;        // stars
    const char* answer; // the answer's reference picture
};

void PrintTo(const WaitCase& test, std::ostream* out) { *out << test.name; }

class CodeWaitScriptTest : public ::testing::TestWithParam<WaitCase> { };

TEST_P(CodeWaitScriptTest, TheAnswerComesWhenTheTableHasArrivedOrFailed)
{
    const WaitCase& test = GetParam();
    std::optional<StandIns> standIns;
    if (test.slow)
        standIns.emplace(std::initializer_list<std::string> { "codes=slow" }, 60, test.table ? test.table : "");
    else
        standIns.emplace(std::initializer_list<std::string> {}, 60, test.table ? test.table : "");
    ASSERT_TRUE(standIns->Started());
    // The step's line in the log: the program logs each step as it starts.
    const std::string heldStep = ": dump save saves/held.json";
    ScriptRun::Options options { .size = "640x360", .arguments = { "--services", standIns->ServicesFile().string() } };
    bool released = false;
    if (test.release) {
        options.actionOnOutput = heldStep;
        options.action = [&] { released = standIns->SetFault("codes", "ok"); };
    } else if (test.slow) {
        // Headless, a wait on the network is over only once its time has passed on the wall clock
        // too, which the script's frames outrun: the program stands still past the table's time limit.
        options.stallOnOutput = heldStep;
        options.stall = std::chrono::seconds(12);
    }
    ScriptRun run = ScriptRun::Play("code-wait.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(released, test.release);

    const std::string& output = run.Output();
    const std::size_t held = output.find(heldStep);
    ASSERT_NE(held, std::string::npos) << "the script dumps the held save";
    const std::size_t answered = output.find(std::string("TRY REDEEM CODE: 'Stand-In' - RESPONSE: ") + test.response);
    ASSERT_NE(answered, std::string::npos) << output;
    if (test.slow)
        EXPECT_GT(answered, held) << "past the ready delay the app still waits for the table";
    else
        EXPECT_LT(answered, held) << "a table at hand is read once the ready delay is over";
    EXPECT_EQ(output.find("TRY REDEEM CODE", answered + 1), std::string::npos) << "one redemption";

    const int before = Stars(run.Json("saves/before.json"));
    EXPECT_EQ(Stars(run.Json("saves/held.json")), test.slow ? before : before + test.granted);
    const nlohmann::json answer = run.Json("saves/answer.json");
    EXPECT_EQ(Stars(answer), before + test.granted);
    EXPECT_EQ(JsonAt(answer, "_codeRedemptionData/_redeemedCodes").size(), test.granted > 0 ? 1u : 0u) << "recorded only when granted";

    if (test.slow)
        run.ExpectMatchesReference("shots/held.png", "phone_code_wait_held");
    run.ExpectMatchesReference("shots/answer.png", test.answer);
}

INSTANTIATE_TEST_SUITE_P(CodeApp, CodeWaitScriptTest,
    ::testing::Values(WaitCase { "ALateTableIsWaitedFor", true, true, nullptr, "Success", 7, "phone_code_wait_success" },
        WaitCase {
            "ATableThatNeverComesSaysTheServiceCannotBeReached", true, false, nullptr, "Error_Other", 0, "phone_code_wait_unreachable" },
        WaitCase { "ACodePastItsEndIsExpired", false, false, ENDED_TABLE, "Error_Expired", 0, "phone_code_wait_expired" },
        WaitCase { "ACodeBeforeItsStartIsTheGenericError", false, false, LATER_TABLE, "Error_Other", 0, "phone_code_wait_error" }),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

} // namespace
