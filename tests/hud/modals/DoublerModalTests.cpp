/*
 * Drives the window that offers to double a reward, from the question to the caller's answer. A
 * question goes in through ShowDoubler, which calls back, or through Ask, which returns an answer
 * to poll. The tests then tap buttons, let simulated time pass and compare the answer with the
 * saved item count, the progress flag and the goals. Showing a choice and paying for it are
 * separate steps: ShowDoubler settles along with the success callback, while a caller of Ask has
 * to call Spend itself.
 */
#include "data/progression/GoalManager.h"
#include "engine/ui/text/Text.h"
#include "hud/modals/UIDoublerModal.h"
#include "hud/modals/UIDoublerPanel.h"
#include "tests/hud/modals/ModalsTest.h"
#include "tests/support/OrdinaryQuit.h"

#include <stdexcept>

namespace {

class DoublerTest : public ModalsTest {
protected:
    // Asks through the screens' front, as a device screen does.
    UIDoublerModal* Ask(Doubler::Context context = Doubler::Context::Pixels_Earned)
    {
        // Either callback may run before ShowDoubler returns: with nothing to double with, fails
        // is already 1 here and no window exists.
        Doubler::ShowDoubler(context, [this] { ++successes; }, [this] { ++fails; });
        // The last entry is taken as the newest window, so a second Ask while one is open returns
        // the second.
        std::vector<UIDoublerModal*> windows = Windows<UIDoublerModal>();
        return windows.empty() ? nullptr : windows.back();
    }

    UIDoublerModal* AskAndOpen()
    {
        UIDoublerModal* window = Ask();
        // The opening takes more than a second, and taps before its end would be lost. 1.2 s is
        // just past it, as the mandatory ad test shows, where the ad starts between 1.0 and 1.2 s.
        if (window)
            Seconds(1.2f);
        return window;
    }

    static bool Shown(engine::GameObject& root, const std::string& name)
    {
        // A child that does not exist counts as not shown.
        engine::GameObject* object = ChildNamed(root, name);
        return object && object->activeSelf();
    }

    int successes = 0;
    int fails = 0;
};

struct DoubleUICase {
    int items;
    bool doubledBefore;
    bool adReady;
};

TEST_F(DoublerTest, TheOfferFollowsTheItemsTheFirstDoublingAndTheAd)
{
    // No items together with no ad is left out, because that pair opens no window; the next test
    // covers it.
    const DoubleUICase cases[] = { { 0, false, true }, { 0, true, true }, { 1, false, false }, { 1, false, true }, { 1, true, false },
        { 1, true, true }, { 3, false, true }, { 3, true, false } };
    for (const DoubleUICase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, doubled before " << c.doubledBefore << ", ad " << c.adReady);
        // Items and the flag live in the shared record and would carry over from one row to the
        // next.
        PlayerData::Reset();
        if (c.items > 0)
            GiveDoubleItems(c.items);
        if (c.doubledBefore)
            PlayerData::Data().SetProgressFlag(ProgressFlag::UI_Modal_Double_Doubled);
        // The offer is read right after Ask without a frame between, so the ad's state has to be
        // set before it.
        adReady = c.adReady;
        UIDoublerModal* window = Ask();
        ASSERT_NE(window, nullptr);
        engine::GameObject& root = window->gameObject();
        // A player who owns an item and has not doubled yet may only spend it. With 1 item, false
        // and a ready ad, mustSpend is true, so decline is disabled and the ad stays hidden; with
        // 1, true and a ready ad, both are on offer.
        const bool mustSpend = c.items > 0 && !c.doubledBefore;
        EXPECT_EQ(Shown(root, "ItemEnabled"), c.items > 0);
        EXPECT_EQ(Shown(root, "ItemDisabled"), c.items == 0);
        EXPECT_EQ(ButtonNamed(root, "DeclineButton")->enabled(), !mustSpend);
        EXPECT_EQ(Shown(root, "WatchButton"), c.adReady && !mustSpend);
        EXPECT_EQ(Shown(root, "WatchButtonDisabled"), !(c.adReady && !mustSpend));
        EXPECT_EQ(ChildNamed(root, "Count")->GetComponent<engine::ui::Text>()->text(), "x" + std::to_string(c.items));
        // Removed at once, so that the next row starts without this window.
        engine::DestroyImmediate(root);
    }
}

TEST_F(DoublerTest, WithNothingToDoubleWithTheAnswerIsNoAtOnce)
{
    UIDoublerModal* window = Ask();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(PlayerData::Data().OptionalAdSkipCount(), 0) << "no ad was on offer, so none was skipped";
    EXPECT_TRUE(reports.empty());
}

TEST_F(DoublerTest, DecliningCountsASkipAndAnswersNoAfterTheClose)
{
    adReady = true;
    UIDoublerModal* window = AskAndOpen();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsInteractive());
    ButtonNamed(window->gameObject(), "DeclineButton")->FireClickEvent();
    // 0.45 s and then 0.1 s put the two checks at 0.45 and 0.55 s, on either side of the answer at
    // 0.51 s.
    Seconds(0.45f);
    EXPECT_EQ(fails, 0) << "the fail comes 0.51 s after the tap";
    Seconds(0.1f);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(PlayerData::Data().OptionalAdSkipCount(), 1);
    EXPECT_EQ(reports,
        (std::vector<std::pair<Doubler::Context, Doubler::Action>> { { Doubler::Context::Pixels_Earned, Doubler::Action::Canceled } }));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled), 0);
    EXPECT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled));
    // The answer comes before the window is gone; the object needs one more frame to go.
    Frame();
    EXPECT_TRUE(Windows<UIDoublerModal>().empty());
}

TEST_F(DoublerTest, SpendingAnItemDoublesWithItsBookkeeping)
{
    GiveDoubleItems(2);
    UIDoublerModal* window = AskAndOpen();
    ASSERT_NE(window, nullptr);
    // This tap must have no effect, since the player has 2 items and the flag is not set.
    ButtonNamed(window->gameObject(), "DeclineButton")->FireClickEvent();
    Frame();
    EXPECT_FALSE(window->IsClosing()) << "a player who owns an item and never doubled must spend it";

    ButtonNamed(window->gameObject(), "UseItemButton")->FireClickEvent();
    // Reads the label afresh through the window at each call, so it may be used only while the
    // window lives.
    auto count = [&] { return ChildNamed(window->gameObject(), "Count")->GetComponent<engine::ui::Text>()->text(); };
    Seconds(0.1f);
    EXPECT_EQ(count(), "x1") << "the lowered count shows first";
    Seconds(0.4f);
    EXPECT_EQ(reports,
        (std::vector<std::pair<Doubler::Context, Doubler::Action>> { { Doubler::Context::Pixels_Earned, Doubler::Action::Item } }));
    EXPECT_EQ(window->DoubledBy(), Doubler::Action::Item);
    // The success burst plays first: the answer comes 2.81 s after the choice (each of the close's
    // waits ends on a frame). Until then the window has spent and counted nothing, so a game closed
    // meanwhile keeps the item.
    float waited = 0;
    // The clock starts half a second after the tap, when the choice has been reported. The checks
    // run before each step, so they cover the time up to the step that brings the answer but not
    // that step itself. The 4 s limit ends the loop if no answer comes.
    while (successes == 0 && waited < 4) {
        EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), 2);
        EXPECT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled));
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled), 0);
        Seconds(FrameDelta);
        waited += FrameDelta;
    }
    EXPECT_EQ(successes, 1);
    EXPECT_NEAR(waited, 2.81f, 0.15f);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(Count("ui_double"), 1);
    // The answer settled the doubling in the step of the caller's success.
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), 1);
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled), 1);
}

// The window spends nothing: a game closed while it plays its success burst, or while its caller
// still waits to pay, finds the item and the counts as they were at the next launch.
TEST_F(DoublerTest, AGameClosedBeforeTheDoubledPayKeepsTheItem)
{
    GiveDoubleItems(2);
    // Ask leaves the payment to the caller, unlike ShowDoubler, so the state between answer and
    // payment can be looked at.
    Doubler::Answer answer = Doubler::Ask(Doubler::Context::Idle_Love);
    ASSERT_EQ(Windows<UIDoublerModal>().size(), 1u);
    UIDoublerModal* window = Windows<UIDoublerModal>().back();
    Seconds(1.2f);
    ButtonNamed(window->gameObject(), "UseItemButton")->FireClickEvent();
    Seconds(1.5f);
    ASSERT_TRUE(answer.KeepWaiting()) << "the success burst still plays";
    // The run goes on after the quit, so the same window can be checked during the burst, after
    // the answer and after the payment.
    QuitTheGame(runtime());
    PlayerData next = NextLaunchRecord();
    EXPECT_EQ(next.GetConsumableItemCount(ConsumableItemID::Double), 2);
    EXPECT_FALSE(next.HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled));
    EXPECT_EQ(next.GetGoalValue(GoalType::Player_Rewards_Doubled), 0);

    // With the 1.5 s above this makes 3.5 s since the tap, enough for the burst and the close.
    Seconds(2);
    ASSERT_TRUE(answer.Doubled());
    EXPECT_EQ(answer.DoubledBy(), Doubler::Action::Item);
    QuitTheGame(runtime());
    EXPECT_EQ(NextLaunchRecord().GetConsumableItemCount(ConsumableItemID::Double), 2) << "answered, but not paid yet";

    // The pay step settles it once, in its own write.
    EXPECT_TRUE(answer.Spend());
    // Two calls must take one item: the record below shows 1 left of 2, not 0.
    EXPECT_TRUE(answer.Spend()) << "a second call answers as the first";
    // Read without quitting first, so the count can only be right if Spend has written the record
    // itself.
    next = NextLaunchRecord();
    EXPECT_EQ(next.GetConsumableItemCount(ConsumableItemID::Double), 1);
    EXPECT_TRUE(next.HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled));
    EXPECT_EQ(next.GetGoalValue(GoalType::Item_Double_Used), 1);
    EXPECT_EQ(next.GetGoalValue(GoalType::Player_Rewards_Doubled), 1);
}

// Settling a doubling: an item gone since the choice doubles nothing and counts nothing.
TEST_F(DoublerTest, ADoublingSettlesOnlyWithItsPrice)
{
    // The doubled field is the expected result of Settle, and the other expectations are derived
    // from it.
    struct Case {
        const char* name;
        Doubler::Action action;
        int items;
        bool doubled;
    };
    const Case cases[] = {
        { "an ad", Doubler::Action::Ad, 0, true },
        { "an item", Doubler::Action::Item, 1, true },
        { "an item gone meanwhile", Doubler::Action::Item, 0, false },
        { "a decline", Doubler::Action::Canceled, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::Reset();
        if (c.items > 0)
            GiveDoubleItems(c.items);
        EXPECT_EQ(Doubler::Settle(c.action), c.doubled);
        // A doubling leaves 0 in both rows that have one: the ad row started with 0 and the item
        // row spent its 1. The decline row keeps its 1.
        EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), c.doubled ? 0 : c.items);
        EXPECT_EQ(PlayerData::Data().HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled), c.doubled);
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled), c.doubled ? 1 : 0);
    }
}

TEST_F(DoublerTest, AWatchedAdDoublesAndAFailedOneIsANoWithoutBookkeeping)
{
    for (bool watched : { true, false }) {
        SCOPED_TRACE(watched ? "watched" : "failed");
        PlayerData::Reset();
        // The loop shares one fixture, so reports and counters from the watched pass must not
        // reach the failed one.
        reports.clear();
        successes = fails = 0;
        adReady = true;
        adResult = watched;
        UIDoublerModal* window = AskAndOpen();
        ASSERT_NE(window, nullptr);
        ButtonNamed(window->gameObject(), "WatchButton")->FireClickEvent();
        // Long enough for the ad, the success burst and the close.
        Seconds(3);
        EXPECT_EQ(successes, watched ? 1 : 0);
        EXPECT_EQ(fails, watched ? 0 : 1);
        EXPECT_EQ(PlayerData::Data().HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled), watched);
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled), watched ? 1 : 0);
        // A failed ad is answered with no but reports no action, unlike a decline, which reports
        // Canceled.
        EXPECT_EQ(reports.size(), watched ? 1u : 0u);
        EXPECT_EQ(PlayerData::Data().OptionalAdSkipCount(), 0);
    }
}

TEST_F(DoublerTest, MandatoryAdsPlayByThemselvesOnceTheWindowIsOpen)
{
    adReady = true;
    mandatoryAds = true;
    UIDoublerModal* window = Ask();
    ASSERT_NE(window, nullptr);
    // No button is tapped. The ad must start by itself between 1.0 and 1.2 s after the question.
    Seconds(1.0f);
    EXPECT_EQ(adsWatched, 0);
    Seconds(0.2f);
    EXPECT_EQ(adsWatched, 1);
    Seconds(3);
    EXPECT_EQ(successes, 1);
}

TEST_F(DoublerTest, AnItemThatCannotBeSpentAfterAllClosesWithNoDoubling)
{
    GiveDoubleItems(1);
    UIDoublerModal* window = AskAndOpen();
    ASSERT_NE(window, nullptr);
    ButtonNamed(window->gameObject(), "UseItemButton")->FireClickEvent();
    // The item has to vanish after the tap but before the window makes its choice final. At 0.2 s
    // no action has been reported yet, so the window can still turn to a no and reports stays
    // empty.
    Seconds(0.2f);
    ASSERT_TRUE(PlayerData::Data().TryUseItem(ConsumableItemID::Double)) << "spent elsewhere meanwhile";
    engine::LogCapture log;
    Seconds(1.5f);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DoublerTest, EveryCallerIsAnsweredOnceAlsoWhenItsWindowGoesEarly)
{
    GiveDoubleItems(1);
    UIDoublerModal* first = Ask();
    UIDoublerModal* second = Ask();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->gameObject().transform().GetSiblingIndex(), first->gameObject().transform().GetSiblingIndex())
        << "the second window is drawn over the first";
    // The second window stays open, so the single fail after this frame belongs to the first
    // caller.
    engine::Destroy(first->gameObject());
    Frame();
    EXPECT_EQ(fails, 1) << "the caller of a window gone early hears no";
    engine::Destroy(second->gameObject());
    // The extra time would bring out a second answer to either caller; two callers must end with
    // two fails in total.
    Seconds(3);
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(successes, 0);
}

TEST_F(DoublerTest, WithoutAPanelTheAnswerIsNoAtOnce)
{
    GiveDoubleItems(1);
    // The item is given first, so the missing panel is the only reason left for a no.
    engine::DestroyImmediate(*modals);
    Doubler::Answer answer = Doubler::Ask(Doubler::Context::Sleep_Speed);
    EXPECT_FALSE(answer.KeepWaiting());
    EXPECT_FALSE(answer.Doubled());
}

TEST_F(DoublerTest, AnUnknownContextShowsTheFallbackLabel)
{
    GiveDoubleItems(1);
    // The capture has to start before Ask, because the error is logged while the window is being
    // set up.
    engine::LogCapture log;
    UIDoublerModal* window = Ask(static_cast<Doubler::Context>(7));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIDoublerModal] Doubler.Context.7 has not been configured"));
    EXPECT_TRUE(Shown(window->gameObject(), "Context_None"));
    EXPECT_FALSE(Shown(window->gameObject(), "Context_PixelsEarned"));
}

TEST_F(DoublerTest, AThrowingCallbackIsLoggedAndTheWindowStillGoes)
{
    GiveDoubleItems(1);
    // Without this flag the owned item would have to be spent, and the decline tap below would do
    // nothing.
    PlayerData::Data().SetProgressFlag(ProgressFlag::UI_Modal_Double_Doubled);
    UIDoublerPanel* panel = Find<UIDoublerPanel>();
    ASSERT_NE(panel, nullptr);
    // Goes to the panel directly to hand over its own throwing callback; Ask would pass the
    // counting ones.
    UIDoublerModal* window
        = panel->ShowModal(Doubler::Context::Idle_Love, [](Doubler::Action) {}, [] { throw std::runtime_error("caller broke"); });
    ASSERT_NE(window, nullptr);
    Seconds(1.2f);
    ButtonNamed(window->gameObject(), "DeclineButton")->FireClickEvent();
    engine::LogCapture log;
    // The close calls back about 0.51 s after the tap, so 0.6 s covers the throw.
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "caller broke"));
    Frame();
    EXPECT_TRUE(Windows<UIDoublerModal>().empty());
}

} // namespace
