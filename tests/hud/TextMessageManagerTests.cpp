// The text-message manager: what it records, what it refuses, and the device screens' front answered
// through it.
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/messages/TextMessageManager.h"
#include "hud/messages/TextMessageReference.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "screens/framework/TextMessages.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The keys end in /0, which the dialogue names given in SetUp leave out: "group/help/stats" finds
// its text under "group/help/stats/0".
constexpr const char* CSV = "key,type,description,English\n"
                            "group/tutorial/home start/0,Text,,Hello!\n"
                            "group/help/stats/0,Text,,These are the needs.\n";

class TextMessageManagerTest : public RuntimeTest {
protected:
    // The text table is in place before a message can be asked for, and the reference component
    // joins the object before the manager does. A table that fails to parse ends SetUp at the
    // ASSERT_TRUE, with manager still null.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        auto data = std::make_unique<Brackle::Localisation::LocalizerData>();
        ASSERT_TRUE(data->SetTableDataWithCSV(CSV));
        Localizer::SetData(std::move(data));
        engine::GameObject& object = engine::GameObject::Create("TextMessageManager");
        // The ids fall into three kinds: two lead to text in the table, Tutorial_Death leads to a
        // group the table does not hold, and an id left out here, such as Tutorial_Reminders, has
        // no pair at all.
        object.AddComponent<TextMessageReference>().SetDialogues({
            { TextMessageID::Tutorial_Device_Home_Start, "group/tutorial/home start" },
            { TextMessageID::Device_Screen_Stats, "group/help/stats" },
            { TextMessageID::Tutorial_Death, "group/tutorial/not in the table" },
        });
        manager = &object.AddComponent<TextMessageManager>();
    }

    static void FinishDialogue()
    {
        // Ten steps are plenty for dialogues of one line. The cap turns a dialogue that does not
        // end into a failed expectation instead of a hang.
        for (int i = 0; i < 10 && DialogueSystem::IsRunning(); ++i)
            DialogueSystem::Continue();
    }

    static bool Viewed(TextMessageID id) { return PlayerData::Data().HasTextMessageBeenViewed(id); }

    TextMessageManager* manager = nullptr;
};

} // namespace

TEST_F(TextMessageManagerTest, RecordsAMessageOnlyWhenItsDialogueStarted)
{
    // The refusals are asked for while no dialogue runs, so a running one cannot be their cause.
    EXPECT_FALSE(manager->TryPlayMessage(TextMessageID::None));
    EXPECT_FALSE(manager->TryPlayMessage(TextMessageID::Tutorial_Reminders)) << "no pair";
    EXPECT_FALSE(Viewed(TextMessageID::Tutorial_Reminders));
    EXPECT_FALSE(manager->TryPlayMessage(TextMessageID::Tutorial_Death)) << "a group the table lacks";
    EXPECT_FALSE(Viewed(TextMessageID::Tutorial_Death));

    EXPECT_TRUE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start));
    EXPECT_TRUE(Viewed(TextMessageID::Tutorial_Device_Home_Start));
    EXPECT_TRUE(DialogueSystem::IsRunning());
}

TEST_F(TextMessageManagerTest, AMessageAskedForWhileAnotherRunsIsRefusedAndOfferedAgainLater)
{
    ASSERT_TRUE(manager->PlayMessage(TextMessageID::Device_Screen_Stats));
    // The refusal must leave no viewed mark, or the same call after FinishDialogue would be
    // refused as already seen.
    EXPECT_FALSE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start));
    EXPECT_FALSE(Viewed(TextMessageID::Tutorial_Device_Home_Start));
    FinishDialogue();
    EXPECT_TRUE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start)) << "its next occasion";
    FinishDialogue();
    EXPECT_FALSE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start)) << "viewed: once only";
    EXPECT_TRUE(manager->PlayMessage(TextMessageID::Device_Screen_Stats)) << "help plays every time";
}

TEST_F(TextMessageManagerTest, PrerequisitesMustAllBeViewed)
{
    const std::array prerequisites { TextMessageID::Device_Screen_Stats };
    // No dialogue runs here, so only the unviewed prerequisite can cause this refusal. Playing
    // that message marks it viewed, and the same call then succeeds.
    EXPECT_FALSE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start, prerequisites));
    EXPECT_FALSE(Viewed(TextMessageID::Tutorial_Device_Home_Start));
    ASSERT_TRUE(manager->PlayMessage(TextMessageID::Device_Screen_Stats));
    FinishDialogue();
    EXPECT_TRUE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start, prerequisites));
}

TEST_F(TextMessageManagerTest, TheDeviceScreensFrontPlaysThroughTheManager)
{
    EXPECT_TRUE(TextMessages::PlayMessage(TextMessageID::Device_Screen_Stats));
    EXPECT_TRUE(TextMessages::IsRunning());
    EXPECT_FALSE(TextMessages::TryPlayMessage(TextMessageID::Tutorial_Device_Home_Start));
    FinishDialogue();
    EXPECT_FALSE(TextMessages::IsRunning());

    // The object must be gone before the next line asks, so it is destroyed at once; manager
    // dangles from here on.
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(TextMessages::PlayMessage(TextMessageID::Device_Screen_Stats)) << "no manager, no message";
}
