// A tutorial that grants something at a later line: the grant, the line's mark and the message's
// "viewed" record reach the store in one write, with the line that grants, as the main scene's
// message box shows it.
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/Templates.h"
#include "hud/RegisterHudTypes.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/dialogue/TextMessageGUI.h"
#include "hud/messages/TextMessageManager.h"
#include "hud/messages/TextMessageReference.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/RegisterTypes.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/OrdinaryQuit.h"
#include "tests/support/SaveWrites.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {

// The length of one simulated frame; Seconds and Tap move the game on in frames of this length.
constexpr float STEP = 1.0f / 60.0f;
// The key of the CSV row whose metadata holds the revive. The grant's mark is stored under this
// whole key, line number included, so the two must stay the same.
constexpr const char* DEATH_LINE = "group/tutorial/death/1";

// The grant stands on the second death line, so the message can be on screen with nothing to
// record yet. Its metadata holds a comma and is therefore quoted, which keeps "normal, item:revive
// 1" in one column. The home message has no metadata at all.
constexpr const char* CSV = "key,type,description,English,metadata\n"
                            "language/enabled,,,true,\n"
                            "group/tutorial/death/0,Text,,Oh no.,sad\n"
                            "group/tutorial/death/1,Text,,Take this revive.,\"normal, item:revive 1\"\n"
                            "group/tutorial/home start/0,Text,,Hello!,\n";

// Plays messages through a real manager and the main scene's own box, then compares the live
// record with what a next launch would read. Each test begins with a saved record in which neither
// message has been viewed.
class DialogueGrantTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterLocalisationTypes();
        RegisterHudTypes();
        auto data = std::make_unique<Brackle::Localisation::LocalizerData>();
        ASSERT_TRUE(data->SetTableDataWithCSV(CSV));
        Localizer::SetData(std::move(data));
        input = &engine::input::ScriptedInputBackend::Install();

        // The box exactly as the main scene holds it.
        auto text = engine::Resources::LoadText("Scenes/scene_main.scene");
        ASSERT_TRUE(text);
        const nlohmann::json scene = nlohmann::json::parse(*text);
        // The tree is read first and its fields after it, and only then is a copy made, so the
        // running box carries the values of the scene file.
        engine::ObjectReader reader("scene_main");
        // An object without a name yields the empty default instead of throwing. If no object
        // matches, prototype stays null and the assertion below stops the set-up.
        for (const nlohmann::json& object : scene["objects"])
            if (object.value("name", "") == "TextMessageCanvas")
                prototype = reader.Read(object);
        ASSERT_TRUE(prototype);
        reader.ReadFields();
        ASSERT_NE(engine::Instantiate(*prototype).GetComponent<TextMessageGUI>(), nullptr);

        engine::GameObject& object = engine::GameObject::Create("TextMessageManager");
        // The manager is asked for ids, while the dialogues are found by group key. These keys
        // leave out the line number: "group/tutorial/death" covers the rows /0 and /1.
        object.AddComponent<TextMessageReference>().SetDialogues({
            { TextMessageID::Tutorial_Death, "group/tutorial/death" },
            { TextMessageID::Tutorial_Device_Home_Start, "group/tutorial/home start" },
        });
        manager = &object.AddComponent<TextMessageManager>();
        PlayerData::Data();
        // Puts a record in the store before any message plays, so that what a test reads back
        // later is compared with a known start.
        PlayerData::Save();
        Seconds(0.1f);
    }

    void Seconds(float seconds)
    {
        // Runs whole frames, so the time is rounded up: 0.01 s gives one frame and 0 gives none.
        for (float t = 0; t < seconds; t += STEP)
            Frame(STEP);
    }

    // A tap shows the whole line; the next goes on to the following line.
    void Tap()
    {
        input->KeyDown(engine::input::KeyCode::Space);
        Frame(STEP);
        // The key is down for exactly one frame. Its release is followed by more frames, so the
        // next Tap is a new press and not a key still held.
        input->KeyUp(engine::input::KeyCode::Space);
        Seconds(0.3f);
    }

    // Boils a record down to viewed, revive count and line granted, in that order: { 0, 0, 0 }
    // before the grant and { 1, 1, 1 } after it. A mix such as { 0, 1, 1 } would mean that the
    // three were not written together.
    static std::vector<long long> Parts(const PlayerData& stored)
    {
        PlayerData record = stored;
        return { record.HasTextMessageBeenViewed(TextMessageID::Tutorial_Death), record.GetConsumableItemCount(ConsumableItemID::Revive),
            record.HasDialogueNodeBeenGranted(DEATH_LINE) };
    }

    engine::input::ScriptedInputBackend* input = nullptr;
    // Owned by the fixture. The box that runs is a copy of it, made in SetUp.
    std::unique_ptr<engine::GameObject> prototype;
    TextMessageManager* manager = nullptr;
};

} // namespace

TEST_F(DialogueGrantTest, TheDeathTutorialIsRecordedWithItsReviveAndAGameClosedBeforeThatLineKeepsItToPlay)
{
    ASSERT_TRUE(manager->PlayMessageOnce(TextMessageID::Tutorial_Death));
    Seconds(0.5f);
    ASSERT_TRUE(DialogueSystem::IsRunning());
    // Only what has been stored by now counts for the next launch. The message is still on its
    // first line here, and the test goes on with the same running dialogue afterwards.
    QuitTheGame(runtime());
    const std::vector<long long> untouched { 0, 0, 0 };
    EXPECT_EQ(Parts(NextLaunchRecord()), untouched) << "closed on the first line: nothing recorded, so it plays again";

    SaveWrites writes;
    writes.ExpectWholeOrNone("the revive's line", Parts, [&] {
        Tap();
        Tap();
        ASSERT_TRUE(DialogueSystem::IsRunning()) << "on the second line";
    });
    EXPECT_EQ(Parts(NextLaunchRecord()), (std::vector<long long> { 1, 1, 1 }));
    // The revive's line needs two taps as well: one to show it whole, one to end the dialogue.
    Tap();
    Tap();
    EXPECT_FALSE(DialogueSystem::IsRunning());
    EXPECT_FALSE(manager->PlayMessageOnce(TextMessageID::Tutorial_Death)) << "viewed: once only";
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Revive), 1) << "granted once";
}

// Replayed (help, or a message whose grant was given before), the grant is not given again and the
// message is recorded at once; a message without grants is recorded as it starts.
TEST_F(DialogueGrantTest, AMessageWithNothingLeftToGrantIsRecordedAsItStarts)
{
    // Sets the mark without giving a revive. The count must then still be 0 at the end, which
    // proves that showing the line skipped its grant.
    PlayerData::Data().RegisterDialogueNodeGranted(DEATH_LINE);
    ASSERT_TRUE(manager->PlayMessageOnce(TextMessageID::Tutorial_Death));
    // Checked before any frame has run, so the record must be made inside PlayMessageOnce itself.
    EXPECT_TRUE(PlayerData::Data().HasTextMessageBeenViewed(TextMessageID::Tutorial_Death));
    Seconds(0.5f);
    // Two lines need about four taps; the bound of eight ends the loop if the dialogue never does.
    for (int i = 0; i < 8 && DialogueSystem::IsRunning(); ++i)
        Tap();
    EXPECT_FALSE(DialogueSystem::IsRunning());
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Revive), 0);

    ASSERT_TRUE(manager->PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start));
    EXPECT_TRUE(PlayerData::Data().HasTextMessageBeenViewed(TextMessageID::Tutorial_Device_Home_Start));
}
