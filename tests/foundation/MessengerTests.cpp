/*
 * Checks how Messenger events hand a raise to their listeners: who hears it, in which order, with
 * what payload and what happens when one fails. Each case joins handlers to an event, raises it
 * and reads what the handlers noted in a local variable. The events are reached through Messenger
 * itself and not through an object of the test, so joined listeners belong to the event and not to
 * the fixture, which is empty.
 */
#include "foundation/messaging/Messenger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class MessengerTest : public ::testing::Test { };

// A raise reaches only the listeners joined at that moment: one that has left hears nothing more, and
// with none left the event has no listeners and a raise is heard by no one.
TEST_F(MessengerTest, ARaiseReachesOnlyTheListenersJoinedNow)
{
    EXPECT_FALSE(Messenger::DeviceView_BatteryTabPulled.HasListeners());
    std::vector<int> heard;
    // The handler is kept in a variable because Leave has to be given the same one that was
    // joined.
    engine::Handler<int> listener([&](int index) { heard.push_back(index); });
    Messenger::DeviceView_BatteryTabPulled.Raise(1);
    Messenger::DeviceView_BatteryTabPulled.Join(listener);
    EXPECT_TRUE(Messenger::DeviceView_BatteryTabPulled.HasListeners());
    Messenger::DeviceView_BatteryTabPulled.Raise(2);
    Messenger::DeviceView_BatteryTabPulled.Leave(listener);
    EXPECT_FALSE(Messenger::DeviceView_BatteryTabPulled.HasListeners());
    Messenger::DeviceView_BatteryTabPulled.Raise(3);
    EXPECT_EQ(heard, (std::vector<int> { 2 }));
}

TEST_F(MessengerTest, AListenerJoinedTwiceHearsTwiceAndLeavesOnce)
{
    std::vector<int> heard;
    engine::Handler<int> listener([&](int index) { heard.push_back(index); });
    Messenger::DeviceView_BatteryTabPulled.Join(listener);
    // A second Join adds a second entry instead of being ignored, so the 4 is heard twice. One
    // Leave then removes one entry, and the 5 is heard once.
    Messenger::DeviceView_BatteryTabPulled.Join(listener);
    Messenger::DeviceView_BatteryTabPulled.Raise(4);
    EXPECT_EQ(heard, (std::vector<int> { 4, 4 }));
    Messenger::DeviceView_BatteryTabPulled.Leave(listener);
    Messenger::DeviceView_BatteryTabPulled.Raise(5);
    EXPECT_EQ(heard, (std::vector<int> { 4, 4, 5 }));
}

TEST_F(MessengerTest, HandlersRunInJoinOrderWithThePayload)
{
    std::vector<std::string> heard;
    Messenger::UI_ShowExperienceModal.Join(engine::Handler<int, int, int>([&](int level, int start, int gained) {
        heard.push_back("first " + std::to_string(level) + "/" + std::to_string(start) + "/" + std::to_string(gained));
    }));
    Messenger::UI_ShowExperienceModal.Join(engine::Handler<int, int, int>([&](int, int, int) { heard.push_back("second"); }));
    Messenger::UI_ShowExperienceModal.Raise(2, 30, 45);
    EXPECT_EQ(heard, (std::vector<std::string> { "first 2/30/45", "second" }));
}

TEST_F(MessengerTest, JoiningDuringARaiseTakesEffectNextTime)
{
    int late = 0;
    engine::Handler<> lateListener([&] { ++late; });
    // This handler joins the late listener on every raise. The second raise therefore joins it
    // again while it runs, yet late ends at 1, because a raise goes through the listeners that
    // were there when it began.
    Messenger::GameStart.Join(engine::Handler<>([&] { Messenger::GameStart.Join(lateListener); }));
    Messenger::GameStart.Raise();
    EXPECT_EQ(late, 0);
    Messenger::GameStart.Raise();
    EXPECT_EQ(late, 1);
}

TEST_F(MessengerTest, AFailingHandlerStopsThatRaiseOnly)
{
    std::vector<std::string> heard;
    Messenger::DeviceView_BatteryTabPulled.Join(engine::Handler<int>([&](int index) {
        heard.push_back("first " + std::to_string(index));
        // Failing for index 1 alone lets the same two listeners serve for the failing raise and
        // the normal one.
        if (index == 1)
            throw std::runtime_error("tab handler failed");
    }));
    Messenger::DeviceView_BatteryTabPulled.Join(
        engine::Handler<int>([&](int index) { heard.push_back("second " + std::to_string(index)); }));
    engine::LogCapture log;
    // Raise catches the exception, logs its text as an error and skips the handlers still to come.
    // Both stay joined, so the raise of 2 reaches first and second.
    EXPECT_NO_THROW(Messenger::DeviceView_BatteryTabPulled.Raise(1));
    EXPECT_EQ(heard, (std::vector<std::string> { "first 1" }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tab handler failed"));
    Messenger::DeviceView_BatteryTabPulled.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string> { "first 1", "first 2", "second 2" }));
}

} // namespace
