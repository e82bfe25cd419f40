// The message box of the main scene (its object tree read from the scene file) typing lines of a small
// term table: the typewriter's pauses, the skip tap counted once, talk sounds and the close.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "hud/RegisterHudTypes.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/dialogue/TextMessageGUI.h"
#include "hud/text/UITextCharacterHider.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/RegisterTypes.h"
#include "tests/engine/ui/UiTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace {

constexpr float STEP = 1.0f / 200.0f;

constexpr const char* CSV = "key,type,description,English,metadata\n"
                            "language/enabled,,,true,\n"
                            "group/dots/0,Text,,Hi... you,\n"
                            "group/end/0,Text,,Ok.,\n"
                            "group/two/0,Text,,One two three four five six seven,\n"
                            "group/two/1,Text,,Eight,\n";

class TextMessageGUITest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterLocalisationTypes();
        RegisterHudTypes();
        auto data = std::make_unique<Brackle::Localisation::LocalizerData>();
        ASSERT_TRUE(data->SetTableDataWithCSV(CSV));
        Localizer::SetData(std::move(data));
        ASSERT_EQ(Localizer::GetTerm("group/dots/0"), "Hi... you");
        input = &engine::input::ScriptedInputBackend::Install();

        // The box exactly as the main scene holds it.
        auto text = engine::Resources::LoadText("Scenes/scene_main.scene");
        ASSERT_TRUE(text);
        const nlohmann::json scene = nlohmann::json::parse(*text);
        engine::ObjectReader reader("scene_main");
        for (const nlohmann::json& object : scene["objects"]) {
            if (object.value("name", "") == "TextMessageCanvas")
                prototype = reader.Read(object);
        }
        ASSERT_TRUE(prototype);
        reader.ReadFields();
        box = engine::Instantiate(*prototype).GetComponent<TextMessageGUI>();
        ASSERT_NE(box, nullptr);
        hider = box->gameObject().GetComponentInChildren<UITextCharacterHider>(true);
        ASSERT_NE(hider, nullptr);
        Frame(STEP);
    }

    void Tap()
    {
        input->KeyDown(engine::input::KeyCode::Space);
        Frame(STEP);
        input->KeyUp(engine::input::KeyCode::Space);
    }

    // Steps until the hider shows `count` characters (at most `seconds`); the time it took.
    float UntilCount(int count, float seconds = 5)
    {
        float waited = 0;
        while (hider->Count() < count && waited < seconds) {
            Frame(STEP);
            waited += STEP;
        }
        return waited;
    }

    engine::input::ScriptedInputBackend* input = nullptr;
    std::unique_ptr<engine::GameObject> prototype;
    TextMessageGUI* box = nullptr;
    UITextCharacterHider* hider = nullptr;
};

} // namespace

TEST_F(TextMessageGUITest, ThreeDotsPauseOnceAfterTheLastAndEveryOtherCharacterTakesTheCharacterDelay)
{
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/dots"));
    UntilCount(1);
    ASSERT_EQ(hider->TotalVisibleCharacterCount(), 9)
        << "H, i, three dots, blank, y, o, u: " << hider->gameObject().GetComponent<engine::ui::Text>()->text();
    std::map<int, float> after; // the time from showing i characters to showing i + 1
    for (int i = 1; i < 9; ++i)
        after[i] = UntilCount(i + 1);
    for (int i : { 1, 2, 3, 4, 6, 7, 8 })
        EXPECT_NEAR(after[i], 0.025f, 0.011f) << "after character " << i;
    EXPECT_NEAR(after[5], 0.5f, 0.011f) << "the sentence pause comes after the third dot only";
}

TEST_F(TextMessageGUITest, TheLastCharacterIsFollowedByTheCharacterDelayEvenAfterAFullStop)
{
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/end"));
    UntilCount(3);
    float waited = 0;
    while (!box->IsRunning() || box->IsTalking()) {
        Frame(STEP);
        waited += STEP;
        ASSERT_LT(waited, 1.0f);
    }
    EXPECT_NEAR(waited, 0.025f, 0.011f) << "no sentence pause after the line's last character";
}

TEST_F(TextMessageGUITest, ATapShowsTheLineTheNextGoesOnAndTheLastClosesTheBox)
{
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/two"));
    UntilCount(3);
    const int sounds = box->TalkSoundCount();
    UntilCount(12);
    const int played = box->TalkSoundCount() - sounds;
    EXPECT_GE(played, 1);
    EXPECT_LE(played, static_cast<int>(9 * 0.025f / 0.09f) + 2) << "talk sounds are at least 0.09 s apart";

    Tap();
    for (int i = 0; i < 10; ++i)
        Frame(STEP);
    const int total = hider->TotalVisibleCharacterCount();
    EXPECT_EQ(hider->Count(), total) << "the tap shows the whole line";
    for (int i = 0; i < 100; ++i)
        Frame(STEP);
    EXPECT_EQ(hider->Count(), total);
    EXPECT_TRUE(DialogueSystem::IsRunning()) << "the skip tap did not also continue";

    Tap();
    for (int i = 0; i < 10; ++i)
        Frame(STEP);
    EXPECT_LT(hider->Count(), hider->TotalVisibleCharacterCount()) << "the second line types";
    UntilCount(5);
    for (int i = 0; i < 60; ++i)
        Frame(STEP);
    Tap();
    for (int i = 0; i < 100; ++i)
        Frame(STEP);
    EXPECT_FALSE(DialogueSystem::IsRunning());
    EXPECT_FALSE(box->IsRunning()) << "closed after its fade";
}

// A message that starts while the last one's box is still fading out shows in full: the fade out stops
// with its close, and the box that takes the touches is the one seen.
TEST_F(TextMessageGUITest, AMessageStartedWhileTheLastFadesOutShowsInFull)
{
    auto* group = box->gameObject().GetComponentInChildren<engine::ui::CanvasGroup>(true);
    ASSERT_NE(group, nullptr);
    for (float closedFor : { 0.02f, 0.1f, 0.2f, 0.28f }) {
        ASSERT_TRUE(DialogueSystem::StartDialogue("group/end"));
        UntilCount(3);
        for (int i = 0; i < 60; ++i)
            Frame(STEP);
        Tap();
        for (float waited = 0; waited < closedFor; waited += STEP)
            Frame(STEP);
        ASSERT_FALSE(DialogueSystem::IsRunning()) << "closed";
        ASSERT_TRUE(box->IsRunning()) << "still fading out after " << closedFor << " s";

        ASSERT_TRUE(DialogueSystem::StartDialogue("group/dots"));
        for (int i = 0; i < 200; ++i)
            Frame(STEP);
        EXPECT_FLOAT_EQ(group->alpha(), 1) << "started " << closedFor << " s after the close";
        EXPECT_TRUE(group->blocksRaycasts());
        EXPECT_GT(hider->Count(), 0) << "the line types";

        // Closes it for the next case.
        UntilCount(hider->TotalVisibleCharacterCount());
        for (int i = 0; i < 60; ++i)
            Frame(STEP);
        Tap();
        for (int i = 0; i < 100; ++i)
            Frame(STEP);
        ASSERT_FALSE(box->IsRunning());
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        EXPECT_FALSE(group->blocksRaycasts());
    }
}
