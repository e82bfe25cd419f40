// The items, gifts and rewards apps played through the program, opened one after the other from the
// phone's home screen.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(PhoneItemsScriptTest, TheItemsGiftsAndRewardsAppsOpenFromHome)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-items.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("[PhoneScreenManager]"), std::string::npos) << "no app was missing";
    run.ExpectMatchesReference("shots/items.png", "phone_items");
    run.ExpectMatchesReference("shots/gifts.png", "phone_gifts");
    run.ExpectMatchesReference("shots/rewards.png", "phone_rewards");
}
