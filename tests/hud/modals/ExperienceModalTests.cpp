/*
 * Plays the experience window, whose bar fills by the gained amount and which stops for a tap when
 * a level is reached. A raised message opens it, and simulated time then carries it through bar,
 * reward rows, level-up overlay and close. The static count of visible windows tells the tests
 * when it has ended. That count rises only in a window's first frame, so a frame must pass before
 * it can be relied on.
 */
#include "data/progression/PlayerProgressData.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/UIExperienceModal.h"
#include "hud/modals/UIExperiencePanel.h"
#include "tests/hud/modals/ModalsTest.h"

namespace {

class ExperienceTest : public ModalsTest {
protected:
    void SetUp() override
    {
        ModalsTest::SetUp();
        Messenger::UI_UpdateLevel.Join(engine::Handler<>::Bound(*modals, [this] { ++levelUpdates; }));
    }

    UIExperienceModal* Show(int level, int start, int gained)
    {
        // The window is looked up right after the message, so the panel has to open it while Raise
        // runs.
        Messenger::UI_ShowExperienceModal.Raise(level, start, gained);
        std::vector<UIExperienceModal*> windows = Windows<UIExperienceModal>();
        return windows.empty() ? nullptr : windows.back();
    }

    // Plays the window to its end, tapping the level-up away when it waits; whether it waited.
    bool PlayToEnd(UIExperienceModal* window)
    {
        bool tapped = false;
        // Without this step a window just shown would not be counted yet, and the loop would end
        // before it began.
        Seconds(FrameDelta);
        // At most 600 passes, so a window that does not close fails the caller's checks instead of
        // hanging the run.
        for (int i = 0; i < 600 && UIExperienceModal::IsModalVisible(); ++i) {
            // The window is gone when the loop ends, so its values are copied while it is still
            // visible; the last copy is what the tests compare.
            lastBarTime = window->LastBarTime();
            barMoves = window->BarMoves();
            UIExperienceModalLevelUpPanel* overlay = window->LevelUpPanel();
            if (overlay && overlay->IsWaitingForTap()) {
                Tap();
                tapped = true;
            } else {
                Seconds(FrameDelta);
            }
        }
        return tapped;
    }

    int levelUpdates = 0;
    float lastBarTime = -1;
    int barMoves = 0;
};

// One gain and what the window should make of it; the last four fields are expected results.
struct Segment {
    const char* name;
    int level;
    int start;        // in shares of the level's need
    float gainShares; // the gain in shares of the level's need
    bool levelsUp;
    int barMoves;
    float firstBarTime;
    float lastBarTime;
};

TEST_F(ExperienceTest, TheBarFillsInOneSegmentPerLevel)
{
    const int need = PlayerProgressData::GetExperienceNeededForLevel(2);
    ASSERT_GT(need, 4);
    // The segments share 1.2 s by their part of the gain. A gain of 1.5 needs spends 1 of 1.5 on
    // the first level, 0.8 s, and 0.5 of 1.5 on the next, 0.4 s. A gain of 4 needs would give its
    // first segment 0.3 s, but 0.4 s is expected, while the rest takes three quarters, 0.9 s. An
    // exact hit still makes a second move, of 0 s. At the cap nothing levels up, so there is one
    // move.
    const Segment cases[] = {
        { "below the target", 1, 0, 0.5f, false, 1, 1.2f, 1.2f },
        { "exactly on it", 1, 0, 1.0f, true, 2, 1.2f, 0.0f },
        { "with a remainder", 1, 0, 1.5f, true, 2, 0.8f, 0.4f },
        { "across two levels", 1, 0, 4.0f, true, 2, 0.4f, 0.9f },
        { "at the level cap", PlayerProgressData::LEVEL_MAX, 0, 3.0f, false, 1, 1.2f, 1.2f },
    };
    for (const Segment& c : cases) {
        SCOPED_TRACE(c.name);
        rowTimes.clear();
        const int levelNeed = PlayerProgressData::GetExperienceNeededForLevel(c.level + 1);
        // The cast drops the fraction: a need of 25 with 1.5 shares gains 37.
        const int gained = static_cast<int>(c.gainShares * static_cast<float>(c.level == 1 ? need : levelNeed));
        UIExperienceModal* window = Show(c.level, c.start, gained);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(UIExperienceModal::IsModalVisible()) << "counted from its first frame";
        Frame();
        EXPECT_TRUE(UIExperienceModal::IsModalVisible());
        // Two seconds complete the first bar move. A second one has to wait for the tap on the
        // overlay, so the count is still 1.
        Seconds(2.0f);
        EXPECT_EQ(window->BarMoves(), 1);
        EXPECT_NEAR(window->LastBarTime(), c.firstBarTime, 0.01f);
        // The counter runs on over all rows, so each row compares with its own start. The update
        // comes once, after this point, with or without a level-up.
        const int updatesBefore = levelUpdates;
        const bool tapped = PlayToEnd(window);
        EXPECT_EQ(tapped, c.levelsUp);
        EXPECT_FALSE(UIExperienceModal::IsModalVisible());
        EXPECT_EQ(UIExperienceModal::ModalCount(), 0);
        EXPECT_EQ(levelUpdates, updatesBefore + 1);
        EXPECT_EQ(barMoves, c.barMoves);
        EXPECT_NEAR(lastBarTime, c.lastBarTime, 0.02f);
        // Only the first level reached gives rows, also when the gain would cover more.
        const std::size_t rewards = c.levelsUp ? PlayerProgressData::GetItemReceiptsForLevel(c.level + 1).size() : 0;
        EXPECT_EQ(rowTimes.size(), rewards) << "one row per reward of a level reached";
    }
}

TEST_F(ExperienceTest, TheSecondSegmentOfAGainAcrossTwoLevelsStopsFull)
{
    const int need = PlayerProgressData::GetExperienceNeededForLevel(2);
    const int nextNeed = PlayerProgressData::GetExperienceNeededForLevel(3);
    // After the first level takes its need, twice the next level's need remains, so the second
    // segment aims at about 2, above a full bar.
    UIExperienceModal* window = Show(1, 0, need + nextNeed * 2);
    ASSERT_NE(window, nullptr);
    Seconds(4.5f);
    UIExperienceModalLevelUpPanel* overlay = window->LevelUpPanel();
    ASSERT_NE(overlay, nullptr);
    while (!overlay->IsWaitingForTap())
        Seconds(FrameDelta);
    Tap();
    while (window->BarMoves() < 2)
        Seconds(FrameDelta);
    EXPECT_EQ(window->ShownLevel(), 2);
    EXPECT_GT(window->ExperienceProgressNew(), 1) << "the rest overflows the next level's need";
    PlayToEnd(window);
    EXPECT_EQ(levelUpdates, 1) << "one window, one level update, one overlay";
}

TEST_F(ExperienceTest, AZeroGainOnAFullBarLevelsUpWithoutDividingByZero)
{
    const int need = PlayerProgressData::GetExperienceNeededForLevel(2);
    // The bar starts full with no gain, so a segment's share of the gain would be 0 divided by 0.
    // The level-up must come all the same, which PlayToEnd confirms by its tap.
    UIExperienceModal* window = Show(1, need, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(PlayToEnd(window));
    EXPECT_EQ(UIExperienceModal::ModalCount(), 0);
}

TEST_F(ExperienceTest, RewardRowsComeAndGoApartAndTheOverlayWaitsForATap)
{
    const int need = PlayerProgressData::GetExperienceNeededForLevel(2);
    const std::size_t rewards = PlayerProgressData::GetItemReceiptsForLevel(2).size();
    ASSERT_GE(rewards, 1u);
    UIExperienceModal* window = Show(1, 0, need);
    ASSERT_NE(window, nullptr);
    UIExperienceModalLevelUpPanel* overlay = window->LevelUpPanel();
    while (!overlay->IsWaitingForTap())
        Seconds(FrameDelta);
    ASSERT_EQ(rowTimes.size(), rewards);
    for (std::size_t i = 1; i < rowTimes.size(); ++i)
        EXPECT_NEAR(rowTimes[i] - rowTimes[i - 1], 0.3f, 0.04f);
    Seconds(3);
    EXPECT_TRUE(overlay->IsWaitingForTap()) << "nothing goes on without a tap";
    EXPECT_EQ(rowsHidden, 0);
    Tap();
    // Rows leave 0.3 s apart, so two rewards get 0.7 s including the margin.
    Seconds(0.3f * static_cast<float>(rewards) + 0.1f);
    EXPECT_EQ(rowsHidden, static_cast<int>(rewards));
}

TEST_F(ExperienceTest, AWindowGoneBeforeItsFirstFrameLeavesTheCountBalanced)
{
    UIExperienceModal* window = Show(1, 0, 3);
    ASSERT_NE(window, nullptr);
    // This window was never counted, so its end must not lower the count. If it did, the count
    // would be -1 and the second window would bring it to 0 instead of 1.
    engine::DestroyImmediate(window->gameObject());
    Frame();
    EXPECT_EQ(UIExperienceModal::ModalCount(), 0);
    UIExperienceModal* second = Show(1, 0, 3);
    Frame();
    EXPECT_EQ(UIExperienceModal::ModalCount(), 1);
    PlayToEnd(second);
    EXPECT_EQ(UIExperienceModal::ModalCount(), 0);
}

} // namespace
