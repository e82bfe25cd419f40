// The message box of the main scene (its object tree read from the scene file) typing lines of a small
// term table: the typewriter's pauses, the skip tap counted once, talk sounds and the close.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/core/AbstractTitleScene.h"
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

constexpr const char* CSV
    = "key,type,description,English,Arabic,metadata\n"
      "language/enabled,,,true,true,\n"
      "language/direction,,,LeftToRight,RightToLeft,\n"
      "group/dots/0,Text,,Hi... you,,\n"
      "group/end/0,Text,,Ok.,,\n"
      "group/two/0,Text,,One two three four five six seven,,\n"
      "group/two/1,Text,,Eight,,\n"
                            // "Hello, welcome to the game of Zof Zof, take care of your creatures every day and play with them."
      "group/arabic/0,Text,,,"
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83 \xD9\x81\xD9\x8A \xD9\x84\xD8\xB9\xD8\xA8\xD8\xA9 "
      "\xD8\xB2\xD9\x88\xD9\x81 \xD8\xB2\xD9\x88\xD9\x81 \xD8\xA7\xD8\xB9\xD8\xAA\xD9\x86 "
      "\xD8\xA8\xD9\x85\xD8\xAE\xD9\x84\xD9\x88\xD9\x82\xD8\xA7\xD8\xAA\xD9\x83 "
      "\xD9\x83\xD9\x84 \xD9\x8A\xD9\x88\xD9\x85 \xD9\x88\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8 \xD9\x85\xD8\xB9\xD9\x87\xD8\xA7 "
      "\xD9\x83\xD8\xAB\xD9\x8A\xD8\xB1\xD8\xA7 \xD9\x83\xD9\x84\xD9\x85\xD8\xA7 \xD8\xA7\xD8\xB3\xD8\xAA\xD8\xB7\xD8\xB9\xD8\xAA.,\n";

class StandInTitleScene final : public AbstractTitleScene { };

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
        MakeBox();
    }

    void MakeBox()
    {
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

// An Arabic line types in reading order: its first word first, at the right end of the top line,
// where it stays once the line is whole; the sentence ends with its full stop beside its last word.
TEST_F(TextMessageGUITest, ARightToLeftLineTypesFromItsFirstWordAtItsFinalPlaces)
{
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/arabic"));
    UntilCount(5);
    UpdateUi();
    auto* text = hider->gameObject().GetComponent<engine::ui::Text>();
    const engine::ui::TextGenerator& layout = text->cachedTextGenerator();
    const auto& characters = layout.characters();
    const auto& lines = layout.lines();
    ASSERT_GE(lines.size(), 2u) << "the line wraps in the box";
    ASSERT_EQ(characters.size(), engine::Utf8::Length(text->text()));

    // What shows after five steps: the quads of the five characters typed, nothing else.
    const std::vector<engine::ui::UIVertex> typing = text->Mesh().Vertices();
    ASSERT_EQ(typing.size(), characters.size() * 4);
    auto shows = [](const std::vector<engine::ui::UIVertex>& vertices, std::size_t character) {
        return vertices[character * 4].position != vertices[character * 4 + 2].position;
    };
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < characters.size(); ++c) {
        if (shows(typing, c))
            shown.push_back(c);
    }
    EXPECT_EQ(shown, (std::vector<std::size_t> { 0, 1, 2, 3, 4 })) << "the first characters of the string";

    // Those are the first word, the rightmost glyphs of the top line.
    const int secondLine = lines[1].startCharIdx;
    float leftmostTyped = 1e9f;
    for (std::size_t c : shown) {
        EXPECT_EQ(characters[c].cursorPos.y, characters[0].cursorPos.y) << "on the top line";
        leftmostTyped = std::min(leftmostTyped, characters[c].cursorPos.x);
    }
    for (int c = 5; c < secondLine; ++c) {
        if (characters[static_cast<std::size_t>(c)].charWidth > 0) {
            EXPECT_LT(characters[static_cast<std::size_t>(c)].cursorPos.x, leftmostTyped)
                << "character " << c << " reads later, further left";
        }
    }

    // A tap shows the rest; what was typed has not moved.
    Tap();
    for (int i = 0; i < 10; ++i)
        Frame(STEP);
    UpdateUi();
    const std::vector<engine::ui::UIVertex> whole = text->Mesh().Vertices();
    ASSERT_EQ(whole.size(), typing.size());
    for (std::size_t c : shown) {
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(whole[c * 4 + v].position, typing[c * 4 + v].position) << "character " << c;
    }

    // The full stop ends the last line, at its left, on the line of the word it closes.
    const std::size_t stop = characters.size() - 1;
    ASSERT_EQ(text->text().back(), '.');
    EXPECT_EQ(characters[stop].cursorPos.y, characters[stop - 1].cursorPos.y);
    for (std::size_t c = static_cast<std::size_t>(lines.back().startCharIdx); c < stop; ++c)
        EXPECT_LT(characters[stop].cursorPos.x, characters[c].cursorPos.x + 0.01f) << "character " << c;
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

namespace {

// Counts the clicks that reach it.
class ClickCounter : public engine::Component, public engine::ui::PointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

} // namespace

// While the box shows, a tap on it reaches nothing under it; while it waits unseen behind the title,
// and once it has closed, the touches go through to what lies under it.
TEST_F(TextMessageGUITest, TheShownBoxTakesEveryTouchInsideItAndTheUnseenOneNone)
{
    // The box looks the title up as it is made: made again under one.
    engine::Destroy(box->gameObject());
    Frame(STEP);
    engine::GameObject& title = engine::GameObject::Create("Title");
    title.AddComponent<StandInTitleScene>();
    MakeBox();
    engine::ui::Canvas& below = MakeCanvas("Below");
    engine::ui::RectTransform& cover = MakeElement(below.transform(), "Cover", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    cover.gameObject().AddComponent<engine::ui::Image>();
    below.gameObject().AddComponent<engine::ui::GraphicRaycaster>();
    auto& under = cover.gameObject().AddComponent<ClickCounter>();
    engine::ui::RectTransform* bubble = nullptr;
    for (auto* rect : box->gameObject().GetComponentsInChildren<engine::ui::RectTransform>(true))
        if (rect->gameObject().Name() == "SpeechBubble")
            bubble = rect;
    ASSERT_NE(bubble, nullptr);
    // A tap in the middle of the bubble, as it stands now; true when it reached what lies under it.
    auto tapReachesUnder = [&] {
        UpdateUi();
        const auto corners = bubble->GetWorldCorners();
        const glm::vec2 middle((corners[0] + corners[2]) * 0.5f);
        const int before = under.clicks;
        engine::ui::EventSystem::Instance().PointerDown(0, middle);
        engine::ui::EventSystem::Instance().PointerUp(0, middle);
        return under.clicks > before;
    };

    EXPECT_TRUE(tapReachesUnder()) << "no message";
    ASSERT_TRUE(DialogueSystem::StartDialogue("group/two"));
    for (int i = 0; i < 100; ++i)
        Frame(STEP);
    EXPECT_TRUE(tapReachesUnder()) << "the box waits unseen behind the title";
    // A press begun under it just before it shows, let go where it began once it shows.
    const auto waiting = bubble->GetWorldCorners();
    const glm::vec2 middle((waiting[0] + waiting[2]) * 0.5f);
    const int clicks = under.clicks;
    engine::ui::EventSystem::Instance().PointerDown(0, middle);
    engine::Destroy(title);
    for (int i = 0; i < 100; ++i)
        Frame(STEP);
    UpdateUi();
    const auto shown = bubble->GetWorldCorners();
    ASSERT_TRUE(glm::all(glm::greaterThan(middle, glm::vec2(shown[0]))) && glm::all(glm::lessThan(middle, glm::vec2(shown[2]))))
        << "the box has come over the press";
    engine::ui::EventSystem::Instance().PointerUp(0, middle);
    EXPECT_EQ(under.clicks, clicks) << "a press begun before the box showed reaches nothing under it";
    EXPECT_FALSE(tapReachesUnder()) << "the box shows";
    UntilCount(hider->TotalVisibleCharacterCount());
    EXPECT_FALSE(tapReachesUnder()) << "the line typed out";
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < 60; ++i)
            Frame(STEP);
        Tap();
        UntilCount(hider->TotalVisibleCharacterCount());
    }
    for (int i = 0; i < 100; ++i)
        Frame(STEP);
    ASSERT_FALSE(box->IsRunning()) << "closed";
    EXPECT_TRUE(tapReachesUnder()) << "the box has closed";
}

// A box made while the title is loaded, as the main scene's is under the title, shows nothing and
// types nothing until the title is gone, and then slides in and types its line.
TEST_F(TextMessageGUITest, ABoxMadeUnderTheTitleWaitsForTheTitleToGo)
{
    engine::Destroy(box->gameObject());
    Frame(STEP);
    engine::GameObject& title = engine::GameObject::Create("Title");
    title.AddComponent<StandInTitleScene>();
    MakeBox();
    auto* group = box->gameObject().GetComponentInChildren<engine::ui::CanvasGroup>(true);
    ASSERT_NE(group, nullptr);

    ASSERT_TRUE(DialogueSystem::StartDialogue("group/dots"));
    for (int i = 0; i < 200; ++i)
        Frame(STEP);
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "hidden while the title shows";
    EXPECT_EQ(hider->Count(), 0) << "nothing typed";

    engine::Destroy(title);
    for (int i = 0; i < 200; ++i)
        Frame(STEP);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "shown once the title is gone";
    EXPECT_GT(hider->Count(), 0) << "the line types";
}

// The lines of a dialogue prepared ahead (as the phone prepares its first-open message while it is
// away) show on glyphs rasterised then, in a left-to-right and in a right-to-left language.
TEST_F(TextMessageGUITest, APreparedDialogueShowsItsLinesOnGlyphsRasterisedAhead)
{
    struct Case {
        int language;
        const char* group;
    };
    auto* text = hider->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(text->font(), nullptr);
    const engine::ui::FontAtlas& atlas = text->font()->atlas();
    for (const Case& line : { Case { 0, "group/two" }, Case { 1, "group/arabic" } }) {
        ASSERT_TRUE(Localizer::TrySetLanguage(line.language));
        UpdateUi();
        const std::uint64_t before = atlas.contentVersion();
        DialogueSystem::PrepareDialogue(line.group);
        const std::uint64_t prepared = atlas.contentVersion();
        EXPECT_NE(prepared, before) << line.group << ": rasterised as it was prepared";

        ASSERT_TRUE(DialogueSystem::StartDialogue(line.group));
        for (int step = 0; step < 4000 && (DialogueSystem::IsRunning() || box->IsRunning()); ++step) {
            Frame(STEP);
            UpdateUi();
            if (step % 100 == 99)
                Tap();
        }
        ASSERT_FALSE(DialogueSystem::IsRunning()) << line.group << " read to its end";
        EXPECT_EQ(atlas.contentVersion(), prepared) << line.group << ": every glyph shown was rasterised ahead";
    }
}
