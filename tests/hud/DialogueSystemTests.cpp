// The dialogue runner over a small term table, and the line token grammar with its grants.
#include "data/save/PlayerData.h"
#include "data/vocabulary/ConsumableItemID.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/GameObject.h"
#include "hud/dialogue/DialogueSystem.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Row 10 stands before row 2 on purpose: a runner that sorted by number would give another order
// than the table's. The "menu/group/inside/0" row holds "group/inside" only in its middle, for the
// refusal test.
constexpr const char* CSV = "key,type,description,English,metadata\n"
                            "group/walk/0,Text,,zero,\n"
                            "group/walk/1,Text,,one,\n"
                            "group/walk/10,Text,,ten,\n"
                            "group/walk/2,Text,,two,\n"
                            "menu/group/inside/0,Text,,only inside another key,\n"
                            "group/next/0,Text,,next,\n";

// Drives the runner directly, without a message box. A listener notes the key of each line
// announced, and the tests read the order and number of lines from that.
class DialogueSystemTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        auto data = std::make_unique<Brackle::Localisation::LocalizerData>();
        ASSERT_TRUE(data->SetTableDataWithCSV(CSV));
        Localizer::SetData(std::move(data));
        listener = &engine::GameObject::Create("listener");
        // The handler is bound to the listener object and writes into the fixture's own list, so
        // lines of several dialogues in one test add up unless the list is cleared.
        DialogueSystem::OnDialogueMessageEvent.Join(
            engine::Handler<const std::string&>::Bound(*listener, [this](const std::string& key) { shown.push_back(key); }));
    }

    // Continues until the runner is idle (at most `limit` times).
    void ContinueToTheEnd(int limit = 20)
    {
        // The limit is counted down only while a dialogue runs. It keeps a runner that never
        // becomes idle from hanging the test; callers check IsRunning or the lines shown
        // afterwards.
        while (DialogueSystem::IsRunning() && limit-- > 0)
            DialogueSystem::Continue();
    }

    std::vector<std::string> shown;
    engine::GameObject* listener = nullptr;
};

} // namespace

TEST_F(DialogueSystemTest, NodesComeInTableOrderWithOrWithoutTheTrailingSlashAndInAnyCase)
{
    for (const char* group : { "group/walk", "group/walk/", "GROUP/Walk" }) {
        // Without this the second spelling would find the four keys of the first still in the
        // list.
        shown.clear();
        ASSERT_TRUE(DialogueSystem::StartDialogue(group)) << group;
        ContinueToTheEnd();
        // The keys come back as the table spells them, even when the group was asked for as
        // "GROUP/Walk".
        EXPECT_EQ(shown, (std::vector<std::string> { "group/walk/0", "group/walk/1", "group/walk/10", "group/walk/2" })) << group;
        EXPECT_FALSE(DialogueSystem::IsRunning());
    }
}

TEST_F(DialogueSystemTest, RefusalsLeaveTheRunnerAsItWas)
{
    EXPECT_FALSE(DialogueSystem::StartDialogue("group/missing"));
    EXPECT_FALSE(DialogueSystem::StartDialogue("group/inside")) << "found only inside a longer key";
    // An empty text is the beginning of every key, so it has to be refused in its own right or it
    // would match the whole table.
    EXPECT_FALSE(DialogueSystem::StartDialogue(""));
    EXPECT_FALSE(DialogueSystem::IsRunning());

    ASSERT_TRUE(DialogueSystem::StartDialogue("group/walk"));
    EXPECT_FALSE(DialogueSystem::StartDialogue("group/next")) << "already running";
    ContinueToTheEnd();
    // Four lines are those of group/walk alone; a fifth would mean that the refused group/next had
    // slipped in.
    EXPECT_EQ(shown.size(), 4u) << "the first dialogue went on undisturbed";
}

TEST_F(DialogueSystemTest, ADialogueStartedFromTheEndListenerRuns)
{
    // Starts as true so that the check below also fails if the end is never announced.
    bool runningDuringEnd = true;
    bool startedNext = false;
    DialogueSystem::OnDialogueEndedEvent.Join(engine::Handler<>::Bound(*listener, [&] {
        runningDuringEnd = DialogueSystem::IsRunning();
        // The end of group/next calls this listener too. Without the guard it would start the same
        // dialogue again each time, until ContinueToTheEnd reaches its limit.
        if (!startedNext)
            startedNext = DialogueSystem::StartDialogue("group/next");
    }));
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/walk"));
    // One call covers both dialogues: the runner is running again by the time the loop next asks,
    // so it carries on into group/next.
    ContinueToTheEnd();
    EXPECT_FALSE(runningDuringEnd) << "the runner is idle before its end is announced";
    EXPECT_TRUE(startedNext);
    EXPECT_EQ(shown.back(), "group/next/0");
}

TEST_F(DialogueSystemTest, TheTokenGrammar)
{
    // The expected values are the image, the mood, the event, the event for afterwards and the
    // button, in that order. Members left out of a row keep their defaults, so {} means that
    // nothing was recognised.
    struct Case {
        const char* metadata;
        DialogueMetadata expected;
    };
    using Mood = DialogueCharacterMood;
    using Event = DialogueEvent;
    // Case does not matter, and the later of two moods wins: "sad, ANGRY" is Angry. A button is
    // found by a word inside its text, so "press the right one" gives 2. An event may be given by
    // name or by number, as 1000 shows. Unknown words and a bare number change nothing.
    const Case cases[] = {
        { "", {} },
        { "image:Professor_Wave, happy", { "professor_wave", Mood::Happy } },
        { "button:left, happy", { "", Mood::Happy, Event::None, Event::None, 0 } },
        { "button: press the right one", { "", Mood::Normal, Event::None, Event::None, 2 } },
        { "button:nothing", {} },
        { "sad, ANGRY", { "", Mood::Angry } },
        { "grumpy, 3", {} },
        { "event:show_mic_permissions", { "", Mood::Normal, Event::Show_Mic_Permissions } },
        { "event:1000", { "", Mood::Normal, Event::Show_Notification_Permissions } },
        { "event:none, event:open_the_fridge", {} },
        { "event_after:Show_Notification_Permissions", { "", Mood::Normal, Event::None, Event::Show_Notification_Permissions } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(DialogueSystem::ParseMetadata(test.metadata, {}), test.expected) << test.metadata;
}

TEST_F(DialogueSystemTest, GrantTokensGrantOncePerLinePerSave)
{
    // The three numbers are the increases expected from the row, not totals.
    struct Case {
        const char* metadata;
        int revives;
        int gifts;
        int stars;
    };
    // The amount may stand before or after the item and is 1 when left out. An item of none, an
    // amount of 0 and a word in place of a number grant nothing.
    const Case cases[] = {
        { "item:revive 2", 2, 0, 0 },
        { "item:2 revive", 2, 0, 0 },
        { "item:revive", 1, 0, 0 },
        { "item:none 3", 0, 0, 0 },
        { "gifts:2", 0, 2, 0 },
        { "stars:5, happy", 0, 0, 5 },
        { "stars:0", 0, 0, 0 },
        { "stars:five", 0, 0, 0 },
    };
    int line = 0;
    for (const Case& test : cases) {
        PlayerData& player = PlayerData::Data();
        // The record lives on from case to case, so each one is measured from where the last left
        // it. After "item:revive 2" the next row starts at 2 and ends at 4, a difference of 2.
        const int revives = player.GetConsumableItemCount(ConsumableItemID::Revive);
        const int gifts = player.GiftsOwned();
        const int stars = player.Currency();
        // A key of its own for each case: with a shared one, the mark left by the first grant
        // would block all the later rows.
        const std::string key = "group/grants/" + std::to_string(line++);
        DialogueSystem::ParseMetadata(test.metadata, key);
        DialogueSystem::ParseMetadata(test.metadata, key); // the same line shown again grants nothing
        EXPECT_EQ(player.GetConsumableItemCount(ConsumableItemID::Revive) - revives, test.revives) << test.metadata;
        EXPECT_EQ(player.GiftsOwned() - gifts, test.gifts) << test.metadata;
        EXPECT_EQ(player.Currency() - stars, test.stars) << test.metadata;
        // The line is marked only if it gave something. "stars:0" sums to 0 and must leave no
        // mark, while "gifts:2" sums to 2 and must.
        EXPECT_EQ(player.HasDialogueNodeBeenGranted(key), test.revives + test.gifts + test.stars > 0) << test.metadata;
    }
    const int stars = PlayerData::Data().Currency();
    // The same text has already granted under "group/grants/5", so the mark belongs to the line's
    // key and not to its metadata.
    DialogueSystem::ParseMetadata("stars:5", "group/grants/another line");
    EXPECT_EQ(PlayerData::Data().Currency() - stars, 5) << "another line grants its own";
}

TEST_F(DialogueSystemTest, FlagTokensSetTheFlagAtOnce)
{
    ASSERT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Gifts));
    // No dialogue is started: reading the metadata is enough to set the flag, and a mood in front
    // of the token does not get in its way.
    DialogueSystem::ParseMetadata("normal, flag:ready_for_gifts", "group/flags/0");
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Gifts));
}
