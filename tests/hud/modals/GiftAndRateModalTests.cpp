/*
 * Tests two kinds of prompt: the gift windows and the request to rate the game. A received gift is
 * either kept or opened at once, and opening changes the player's record before a second window
 * shows the result. The rating prompt holds two callbacks and runs one of them after its close.
 * Both ignore taps until they are ready, and the first accepted button decides.
 */
#include "data/progression/GiftResult.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/UIGiftPanel.h"
#include "hud/modals/UIGiftPanelModalOpened.h"
#include "hud/modals/UIGiftPanelModalReceived.h"
#include "hud/modals/UIRateGameModal.h"
#include "hud/modals/UIRateGamePanel.h"
#include "tests/hud/modals/ModalsTest.h"

#include <stdexcept>

namespace {

class GiftTest : public ModalsTest {
protected:
    UIGiftPanelModalReceived* Receive()
    {
        // The window comes whether or not the record owns a gift, so tests that need one add it
        // beforehand.
        Messenger::UI_ShowGiftReceived.Raise();
        auto windows = Windows<UIGiftPanelModalReceived>();
        return windows.empty() ? nullptr : windows.back();
    }
};

TEST_F(GiftTest, AGiftOpenedNowHandsOverToTheOpenedWindowInTheSameFrame)
{
    PlayerData::Data().AddGifts(1);
    UIGiftPanelModalReceived* received = Receive();
    ASSERT_NE(received, nullptr);
    // The checks fall at 0.3 and 0.5 s, on either side of the 0.4 s at which the buttons start to
    // answer.
    Seconds(0.3f);
    EXPECT_FALSE(received->IsInteractive()) << "the buttons answer 0.4 s after the window came";
    Seconds(0.2f);
    EXPECT_TRUE(received->IsInteractive());

    ButtonNamed(received->gameObject(), "OpenNowButton")->FireClickEvent();
    // Tapped in the same frame, when the first tap has already decided. The window is only marked
    // for destruction, so it can still be reached here.
    ButtonNamed(received->gameObject(), "OpenLaterButton")->FireClickEvent();
    EXPECT_TRUE(received->gameObject().IsDestroyRequested());
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 0);
    EXPECT_EQ(PlayerData::Data().GiftsOpened(), 1) << "the first button wins";
    // No frame has run since the tap, so the opened window must have been made within the tap
    // itself.
    auto opened = Windows<UIGiftPanelModalOpened>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FLOAT_EQ(opened[0]->FlashAlpha(), 1) << "the opened window starts with its flash opaque";
    EXPECT_TRUE(opened[0]->Result().success);

    // The box opens after 1 s, the first row 2.3 s later, then the window waits for a tap.
    Seconds(3.25f);
    EXPECT_TRUE(rowTimes.empty());
    while (!opened[0]->IsWaitingForTap())
        Seconds(FrameDelta);
    EXPECT_EQ(rowTimes.size(), opened[0]->Result().itemReceipts.size());
    ASSERT_FALSE(rowTimes.empty());
    // The row clock also counts the 0.5 s spent on the received window, so the first row is due at
    // 3.8 s.
    EXPECT_NEAR(rowTimes.front(), 3.3f + 0.5f, 0.1f);
    EXPECT_EQ(Count("gift_open"), 1);
    Seconds(2);
    EXPECT_TRUE(opened[0]->IsWaitingForTap());
    Tap();
    // Rows leave 0.3 s apart and the window closes after them: two rows get 0.6 + 0.8 = 1.4 s.
    Seconds(0.3f * static_cast<float>(rowTimes.size()) + 0.8f);
    EXPECT_EQ(rowsHidden, static_cast<int>(rowTimes.size()));
    EXPECT_TRUE(Windows<UIGiftPanelModalOpened>().empty());
}

TEST_F(GiftTest, AGiftKeptForLaterStaysOwnedAndOpensLaterFromElsewhere)
{
    PlayerData::Data().AddGifts(1);
    UIGiftPanelModalReceived* received = Receive();
    ASSERT_NE(received, nullptr);
    Seconds(0.5f);
    ButtonNamed(received->gameObject(), "OpenLaterButton")->FireClickEvent();
    // The gift was kept by the tap before, so this one must not open it: the record still owns 1
    // afterwards.
    ButtonNamed(received->gameObject(), "OpenNowButton")->FireClickEvent();
    Seconds(0.6f);
    EXPECT_TRUE(Windows<UIGiftPanelModalReceived>().empty());
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 1);
    EXPECT_TRUE(Windows<UIGiftPanelModalOpened>().empty());

    // The phone's gifts app opens it and announces the result.
    const GiftResult result = PlayerData::Data().OpenGift();
    ASSERT_TRUE(result.success);
    // The message carries a result that is already in the record; the panel only shows it.
    Messenger::UI_ShowGiftOpened.Raise(result);
    EXPECT_EQ(Windows<UIGiftPanelModalOpened>().size(), 1u);
}

TEST_F(GiftTest, NoGiftToOpenOrAFailedResultOpensNothing)
{
    // No gift was added, so opening fails and the tap leads to no second window.
    UIGiftPanelModalReceived* received = Receive();
    ASSERT_NE(received, nullptr);
    Seconds(0.5f);
    ButtonNamed(received->gameObject(), "OpenNowButton")->FireClickEvent();
    EXPECT_TRUE(received->gameObject().IsDestroyRequested()) << "the received window goes all the same";
    EXPECT_TRUE(Windows<UIGiftPanelModalOpened>().empty());
    // A default result has no success set and is treated like a failed opening.
    Messenger::UI_ShowGiftOpened.Raise(GiftResult {});
    EXPECT_TRUE(Windows<UIGiftPanelModalOpened>().empty());
}

TEST_F(GiftTest, TwoGiftsReceivedStackTheirWindows)
{
    UIGiftPanelModalReceived* first = Receive();
    UIGiftPanelModalReceived* second = Receive();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->gameObject().transform().GetSiblingIndex(), first->gameObject().transform().GetSiblingIndex());
}

class RateTest : public ModalsTest {
protected:
    UIRateGameModal* Open(std::function<void()> rateNow, std::function<void()> decline)
    {
        // Without a panel there is no window and neither callback is taken over.
        UIRateGamePanel* panel = UIRateGamePanel::Instance();
        return panel ? panel->ShowModal(std::move(rateNow), std::move(decline)) : nullptr;
    }
};

TEST_F(RateTest, EachAnswerCallsItsCallbackOnceAfterTheClose)
{
    for (bool rate : { true, false }) {
        SCOPED_TRACE(rate ? "rate now" : "decline");
        int rated = 0, declined = 0;
        UIRateGameModal* window = Open([&] { ++rated; }, [&] { ++declined; });
        ASSERT_NE(window, nullptr);
        UIButton* button = ButtonNamed(window->gameObject(), rate ? "RateNowButton" : "DeclineButton");
        // Tapped before the opening has finished. One second later the window must still be open,
        // so the tap was dropped and not kept for later.
        button->FireClickEvent();
        Seconds(1.0f);
        EXPECT_FALSE(window->IsClosing()) << "taps during the opening do nothing";
        Seconds(0.2f);
        button->FireClickEvent();
        // The repeated tap and the other button both come after the decision; rated + declined
        // must still end at 1.
        button->FireClickEvent();
        ButtonNamed(window->gameObject(), rate ? "DeclineButton" : "RateNowButton")->FireClickEvent();
        // The callback falls between 0.45 and 0.55 s after the tap, so neither counter may have
        // moved at the first check.
        Seconds(0.45f);
        EXPECT_EQ(rated + declined, 0);
        Seconds(0.1f);
        EXPECT_EQ(rated, rate ? 1 : 0);
        EXPECT_EQ(declined, rate ? 0 : 1);
        Seconds(1);
        EXPECT_EQ(rated + declined, 1);
    }
}

TEST_F(RateTest, AThrowingCallbackStillLetsTheWindowGo)
{
    UIRateGameModal* window = Open([] { throw std::runtime_error("store unreachable"); }, [] {});
    ASSERT_NE(window, nullptr);
    Seconds(1.2f);
    engine::LogCapture log;
    ButtonNamed(window->gameObject(), "RateNowButton")->FireClickEvent();
    // Covers both the callback and the removal, which must follow although the callback threw.
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "store unreachable"));
    EXPECT_TRUE(Windows<UIRateGameModal>().empty());
}

TEST_F(RateTest, AWindowLeftEarlyAnswersNeither)
{
    int answers = 0;
    UIRateGameModal* window = Open([&] { ++answers; }, [&] { ++answers; });
    ASSERT_NE(window, nullptr);
    // Destroyed without a tap, the prompt runs neither callback. The doubler window differs here:
    // its caller is told no.
    engine::Destroy(window->gameObject());
    Seconds(1);
    EXPECT_EQ(answers, 0) << "the prompt may ask again another time";
}

} // namespace
