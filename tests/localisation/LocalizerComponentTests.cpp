#include "LocalizerComponentFixture.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/BidiLayout.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/TextMesh.h"
#include "localisation/LocalizerAlignmentProcessor.h"
#include "localisation/LocalizerGlobalReplacement.h"
#include "localisation/LocalizerProcessor.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/OutsideText.h"
#include "localisation/RegisterTypes.h"
#include "localisation/StringExtensions.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using Brackle::Localisation::LocalizerGlobalReplacement;
using Brackle::Localisation::LocalizerProcessor;
using Brackle::Localisation::OutsideText;
using Brackle::Localisation::StringExtensions;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::ui::Text;

namespace {

constexpr const char* TERMS = "key,type,description,English,French,Arabic\n"
                              "language/enabled,,,true,true,true\n"
                              "language/name,,,English,Fran\xC3\xA7"
                              "ais,\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\n"
                              "language/direction,,,LeftToRight,LeftToRight,RightToLeft\n"
                              "hud/level,,,Level {X},Niveau {X},\xD9\x85\xD8\xB3\xD8\xAA\xD9\x88\xD9\x89 {X}\n"
                              "hud/title,,,Zof Zof,Zof Zof,\xD8\xB2\xD9\x88\xD9\x81\n"
                              "hud/hello,,,Hello {X}!,Bonjour {X} !,\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 {X}\n"
                              "hud/greeting,,,Welcome to {hud/title},Bienvenue dans {hud/title},{hud/title}\n"
                              "hud/lines,,,\"One\nTwo\",\"Un\nDeux\",\"\xD9\x86\xD8\xB9\xD9\x85\n\xD9\x84\xD8\xA7\"\n"
                              "hud/icon,Sprite,,Sprites/Screen/Care/care_pet,Sprites/Screen/Care/care_pet,\xD9\x84\xD8\xA7\n";

class LocalizerComponent : public LocalizerComponentFixture {
protected:
    void SetUp() override
    {
        LocalizerComponentFixture::SetUp();
        LoadCsv(TERMS);
    }

    // An object with a UI text reading `authored` and a Localizer showing `key`.
    static std::pair<Text*, Localizer*> MakeText(std::string_view key, std::string authored = "authored")
    {
        GameObject& object = GameObject::Create("Label");
        auto& text = object.AddComponent<Text>();
        text.SetText(std::move(authored));
        text.SetFontSize(21);
        auto& localizer = AddLocalizer(object, [&](Localizer& l) { l.Text().SetKey(std::string(key)); });
        return { &text, &localizer };
    }
};

// A text of a type derived from the UI text: the text processor must leave it alone.
class DerivedText : public Text { };

TEST_F(LocalizerComponent, ProcessorsComeInExecutionOrder)
{
    GameObject& object = GameObject::Create("Empty");
    Localizer& localizer = AddLocalizer(object);
    std::vector<Localizer::ProcessorType> order;
    for (LocalizerProcessor* processor : localizer.Processors())
        order.push_back(processor->ProcessorType());
    using Type = Localizer::ProcessorType;
    EXPECT_EQ(order,
        (std::vector<Type> { Type::Text, Type::Font, Type::Texture, Type::Sprite, Type::Material, Type::Mesh, Type::Audio, Type::Video,
            Type::List, Type::Alignment, Type::Template }));
}

TEST_F(LocalizerComponent, LanguageChangeReappliesEveryEnabledProcessorInOrder)
{
    GameObject& object = GameObject::Create("Everything");
    object.AddComponent<Text>();
    Localizer& localizer = AddLocalizer(object);
    // Each processor names a key of its own that no term has, so its key check logs it as it runs.
    for (LocalizerProcessor* processor : localizer.Processors()) {
        processor->SetEnabled(true);
        processor->SetKey("missing/" + std::to_string(static_cast<int>(processor->ProcessorType())));
    }
    Frame();
    LogCapture log;
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    std::vector<std::string> checked;
    for (const auto& entry : log.Entries()) {
        if (entry.level == LogLevel::Error && entry.message.starts_with("[Localizer] Term does not exist! ( missing/"))
            checked.push_back(entry.message.substr(std::string_view("[Localizer] Term does not exist! ( missing/").size()));
    }
    // The list processor does not use its key, so it is not checked.
    EXPECT_EQ(checked, (std::vector<std::string> { "0 )", "1 )", "2 )", "3 )", "4 )", "5 )", "6 )", "7 )", "1001 )", "100000 )" }));
    // The template processor runs its key checks and nothing else.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "LocalizerTemplateProcessor"));
    // The video processor has no component to serve here.
    EXPECT_TRUE(log.ContainsExactly(
        LogLevel::Error, "[Localizer] Processor 'LocalizerVideoProcessor' has no assigned component processor methods"));
}

TEST_F(LocalizerComponent, ShowsItsTermFromTheFirstFrameAndOnEveryLanguageChange)
{
    auto [text, localizer] = MakeText("hud/title", "authored");
    EXPECT_EQ(text->text(), "authored");
    Frame();
    EXPECT_EQ(text->text(), "Zof Zof");
    localizer->Text().SetKey("hud/greeting");
    EXPECT_EQ(text->text(), "Welcome to Zof Zof");
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    EXPECT_EQ(text->text(), "Bienvenue dans Zof Zof");
    EXPECT_EQ(text->fontSize(), 21);
}

TEST_F(LocalizerComponent, SettersApplyAtOnceBeforeTheFirstFrame)
{
    auto [text, localizer] = MakeText("hud/level");
    localizer->Text().AddReplacement("{X}", "3");
    EXPECT_EQ(text->text(), "Level 3");
    localizer->Text().SetPrefix("> ");
    EXPECT_EQ(text->text(), "> Level 3");
    localizer->Text().SetEnabled(false);
    localizer->Text().SetKey("hud/title");
    EXPECT_EQ(text->text(), "> Level 3");
    localizer->Text().SetEnabled(true);
    EXPECT_EQ(text->text(), "> Zof Zof");
}

TEST_F(LocalizerComponent, OnlyTheExactTextTypesAreProcessed)
{
    GameObject& object = GameObject::Create("Mixed");
    auto& derived = object.AddComponent<DerivedText>();
    derived.SetText("derived");
    auto& mesh = object.AddComponent<engine::ui::TextMesh>();
    AddLocalizer(object, [](Localizer& l) { l.Text().SetKey("hud/title"); });
    Frame();
    EXPECT_EQ(derived.text(), "derived");
    EXPECT_EQ(mesh.text(), "Zof Zof");
}

TEST_F(LocalizerComponent, ReplacementPairs)
{
    auto [text, localizer] = MakeText("hud/level");
    Frame();
    auto& processor = localizer->Text();
    processor.AddReplacement("{X}", "4");
    processor.AddReplacement("{X}", "12");
    ASSERT_EQ(processor.Replacements().size(), 1u);
    EXPECT_EQ(text->text(), "Level 12");
    EXPECT_TRUE(processor.HasReplacement("{X}"));

    // Removing does not execute: the text stays until the next execution.
    processor.RemoveAllReplacements();
    EXPECT_EQ(text->text(), "Level 12");
    EXPECT_FALSE(processor.HasReplacement("{X}"));
    processor.SetKey("hud/level");
    EXPECT_EQ(text->text(), "Level {X}");

    // A value that is not a number goes in as outside text, isolated.
    processor.AddReplacement("{X}", "1");
    processor.AddReplacement("Level", "Stage");
    processor.RemoveReplacement("{X}");
    EXPECT_EQ(text->text(), "\xE2\x81\xA8Stage\xE2\x81\xA9 1");
    processor.SetKey("hud/level");
    EXPECT_EQ(text->text(), "\xE2\x81\xA8Stage\xE2\x81\xA9 {X}");
}

TEST_F(LocalizerComponent, PrefixAndSuffixTakeTheCase)
{
    auto [text, localizer] = MakeText("hud/title");
    auto& processor = localizer->Text();
    processor.SetPrefix("[ ");
    processor.SetSuffix(" lvl]");
    processor.SetCase(Localizer::TextCase::UpperCase);
    EXPECT_EQ(text->text(), "[ ZOF ZOF LVL]");
    processor.SetCase(Localizer::TextCase::LowerCase);
    EXPECT_EQ(text->text(), "[ zof zof lvl]");
    LogCapture log;
    processor.SetCase(static_cast<Localizer::TextCase>(99));
    EXPECT_EQ(text->text(), "[ Zof Zof lvl]");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[Localizer] TextCase.99 has not been configured."));
}

// A text whose term the code sets once it knows it (an app's title) starts without one: it keeps what
// it shows and nothing is logged, on a UI text and on a text mesh, at start and at a language change.
// A key the table lacks is a fault: logged, and the text shows the missing term. Code that takes the
// term away (a list with nothing chosen) clears the text, logs nothing, and the text stays clear at a
// language change.
TEST_F(LocalizerComponent, AnAuthoredEmptyKeyLeavesTheTextAloneACodeSetOneClearsItAndAnUnknownKeyIsLogged)
{
    LogCapture log;
    auto [text, localizer] = MakeText("");
    GameObject& meshObject = GameObject::Create("Mesh");
    auto& mesh = meshObject.AddComponent<engine::ui::TextMesh>();
    mesh.SetText("mesh text");
    Localizer& meshLocalizer = AddLocalizer(meshObject);
    Frame();
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    EXPECT_EQ(text->text(), "authored");
    EXPECT_EQ(mesh.text(), "mesh text");
    for (const auto& entry : log.Entries())
        EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;

    struct Case {
        Localizer* localizer;
        const char* object;
        std::function<std::string()> shown;
    };
    const Case cases[] = {
        { localizer, "Label", [text = text] { return text->text(); } },
        { &meshLocalizer, "Mesh", [&mesh] { return mesh.text(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        {
            LogCapture unknown;
            c.localizer->Text().SetKey("no/such");
            EXPECT_TRUE(unknown.ContainsExactly(LogLevel::Error, "[Localizer] Term does not exist! ( no/such )"));
            EXPECT_EQ(c.shown(), Localizer::DEFAULT_MISSING_TERM_STRING);
        }
        c.localizer->Text().SetKey("hud/title");
        ASSERT_EQ(c.shown(), "Zof Zof");
        LogCapture cleared;
        c.localizer->Text().SetKey("");
        EXPECT_EQ(c.shown(), "");
        ASSERT_TRUE(Localizer::TrySetLanguage(0));
        EXPECT_EQ(c.shown(), "");
        ASSERT_TRUE(Localizer::TrySetLanguage(1));
        for (const auto& entry : cleared.Entries())
            EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
    }
}

// In a right-to-left language a UI text and a text mesh both get their term in reading order and lay
// it out right to left themselves, line by line; sprite terms are not sentences and read left to
// right. Digits stay as written, as every number the game shows by itself.
TEST_F(LocalizerComponent, RightToLeftTermsComeInReadingOrderButSpriteTermsReadLeftToRight)
{
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    auto [lines, linesLocalizer] = MakeText("hud/lines");
    auto [icon, iconLocalizer] = MakeText("hud/icon");
    auto [level, levelLocalizer] = MakeText("hud/level");
    GameObject& meshObject = GameObject::Create("World label");
    auto& mesh = meshObject.AddComponent<engine::ui::TextMesh>();
    AddLocalizer(meshObject, [](Localizer& l) { l.Text().SetKey("hud/lines"); });
    Frame();
    EXPECT_EQ(lines->text(), "\xD9\x86\xD8\xB9\xD9\x85\n\xD9\x84\xD8\xA7");
    EXPECT_EQ(lines->direction(), engine::ui::TextDirection::RightToLeft);
    EXPECT_EQ(mesh.text(), lines->text());
    EXPECT_EQ(mesh.direction(), engine::ui::TextDirection::RightToLeft);
    EXPECT_EQ(mesh.alignment(), engine::ui::TextMesh::Alignment::Right) << "its lines start on the right";
    EXPECT_EQ(icon->text(), "\xD9\x84\xD8\xA7");
    EXPECT_EQ(icon->direction(), engine::ui::TextDirection::LeftToRight);
    levelLocalizer->Text().AddReplacement("{X}", "12");
    EXPECT_EQ(level->text(), "\xD9\x85\xD8\xB3\xD8\xAA\xD9\x88\xD9\x89 12");
    EXPECT_EQ(levelLocalizer->Text().GetText(), level->text());

    ASSERT_TRUE(Localizer::TrySetLanguage(0));
    EXPECT_EQ(lines->text(), "One\nTwo");
    EXPECT_EQ(lines->direction(), engine::ui::TextDirection::LeftToRight);
    EXPECT_EQ(mesh.direction(), engine::ui::TextDirection::LeftToRight);
    EXPECT_EQ(mesh.alignment(), engine::ui::TextMesh::Alignment::Left);
}

// A wrapped Arabic term reads from its first word on the top line: "fi almakhluqat" (in the
// creatures), a short word and a long one, in a box as wide as the long word. Line by line as drawn,
// whatever string the text holds.
TEST_F(LocalizerComponent, AWrappedRightToLeftTermShowsItsFirstWordOnTheTopLine)
{
    LoadCsv("key,type,description,English,Arabic\n"
            "language/enabled,,,true,true\n"
            "language/direction,,,LeftToRight,RightToLeft\n"
            "hud/wrapped,,,In the creatures,\xD9\x81\xD9\x8A \xD8\xA7\xD9\x84\xD9\x85\xD8\xAE\xD9\x84\xD9\x88\xD9\x82\xD8\xA7\xD8\xAA\n");
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    auto [text, localizer] = MakeText("hud/wrapped");
    Frame();
    engine::ui::TextGenerator generator;
    const engine::ui::TextGenerationSettings unwrapped = text->GetGenerationSettings({ 0, 0 });
    const float longWord
        = generator.GetPreferredWidth("\xD8\xA7\xD9\x84\xD9\x85\xD8\xAE\xD9\x84\xD9\x88\xD9\x82\xD8\xA7\xD8\xAA", unwrapped);
    ASSERT_LT(longWord, generator.GetPreferredWidth(text->text(), unwrapped));
    ASSERT_TRUE(generator.Populate(text->text(), text->GetGenerationSettings({ longWord + 2, 1000 })));
    ASSERT_EQ(generator.lines().size(), 2u);
    int top = 0;
    int bottom = 0;
    const float secondBaseline = generator.lines()[1].topY - generator.lines()[1].height / 2;
    for (const engine::ui::CharacterInfo& character : generator.characters()) {
        if (character.charWidth > 0 && character.cursorPos.y > secondBaseline)
            ++top;
        else if (character.charWidth > 0)
            ++bottom;
    }
    EXPECT_EQ(top, 2 + 1) << "the short first word and the blank after it";
    EXPECT_EQ(bottom, 9);
}

TEST_F(LocalizerComponent, OutsideTextNeverBecomesAReferenceAReplacementOrMarkup)
{
    GameObject& replacementObject = GameObject::Create("Replacement");
    replacementObject.SetActive(false);
    auto& replacement = replacementObject.AddComponent<LocalizerGlobalReplacement>();
    replacement.SetSearchTerm("Zof");
    replacement.SetCustomStringValue("Pet");
    replacementObject.SetActive(true);
    auto [text, localizer] = MakeText("hud/hello");
    auto [title, titleLocalizer] = MakeText("hud/title");
    Frame();
    EXPECT_EQ(title->text(), "Pet Pet");
    struct Case {
        const char* name;
        std::string shown;
    };
    const std::string joiner = "\xE2\x81\xA0";
    for (const Case& outside :
        { Case { "{hud/title}", "{" + joiner + "hud/title}" }, Case { "<b>Zof</b>", "<" + joiner + "b>Zof<" + joiner + "/b>" },
            Case { "{STAR}", "{" + joiner + "STAR}" }, Case { "Zof", "Zof" } }) {
        localizer->Text().AddReplacement("{X}", outside.name);
        EXPECT_EQ(text->text(), "Hello \xE2\x81\xA8" + outside.shown + "\xE2\x81\xA9!") << outside.name;
    }
    // Numbers are table text: they go in before the global replacements.
    localizer->Text().SetKey("hud/level");
    localizer->Text().AddReplacement("{X}", "7");
    EXPECT_EQ(text->text(), "Level 7");
}

// A value from outside goes into its term held between a first-strong isolate and its pop, so that it
// reads in its own direction as one piece inside the sentence, in every language; a number of ours
// goes in as it is. Isolate marks of its own are left out of what is laid out, so that the pair stays
// whole, and bytes that are not UTF-8 come in as U+FFFD; the value the component keeps is the one it
// was given.
TEST_F(LocalizerComponent, AValueFromOutsideGoesInIsolatedAndANumberAsItIs)
{
    const std::string isolate = "\xE2\x81\xA8";
    const std::string pop = "\xE2\x81\xA9";
    const std::string ali = "\xD8\xB9\xD9\x84\xD9\x8A";
    const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD
    struct Case {
        const char* what;
        std::string value;
        std::string shown;
    };
    const Case cases[] = {
        { "a Latin name", "@Zoe", isolate + "@Zoe" + pop },
        { "an Arabic name", "@" + ali, isolate + "@" + ali + pop },
        { "a name with marks of its own", "Z" + pop + "o" + isolate + "e", isolate + "Zoe" + pop },
        // Taken out by character: the broken bytes around a mark form no pop once it is gone.
        { "a mark inside broken bytes", "\xE2\xE2\x81\xA6\x81\xA9", isolate + replacement + replacement + replacement + pop },
        { "a name ending in a broken byte", "Zo\xE2\x81", isolate + "Zo" + replacement + replacement + pop },
        { "a number", "7", "7" },
    };
    auto [text, localizer] = MakeText("hud/hello");
    Frame();
    for (int language : { 0, 1, 2 }) {
        ASSERT_TRUE(Localizer::TrySetLanguage(language));
        std::string term = Localizer::GetTerm("hud/hello");
        const std::size_t placeholder = term.find("{X}");
        ASSERT_NE(placeholder, std::string::npos);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.what) + " in language " + std::to_string(language));
            localizer->Text().AddReplacement("{X}", test.value);
            EXPECT_EQ(text->text(), std::string(term).replace(placeholder, 3, test.shown));
            EXPECT_EQ(localizer->Text().Replacements()[0].replacement, test.value);
        }
    }
}

// In a right-to-left language a text starts at the right: an authored alignment flush left becomes
// flush right, each row of the anchor kept; centred texts, sprite terms and left-to-right languages
// keep what was authored.
TEST_F(LocalizerComponent, ARightToLeftLanguageStartsItsTextsAtTheRight)
{
    using engine::ui::TextAnchor;
    struct Case {
        const char* key;
        TextAnchor authored;
        TextAnchor rightToLeft;
        bool mirror = true;
    };
    const Case cases[] = {
        { "hud/title", TextAnchor::UpperLeft, TextAnchor::UpperRight }, { "hud/title", TextAnchor::MiddleLeft, TextAnchor::MiddleRight },
        { "hud/lines", TextAnchor::LowerLeft, TextAnchor::LowerRight }, { "hud/title", TextAnchor::MiddleRight, TextAnchor::MiddleLeft },
        { "hud/title", TextAnchor::MiddleCenter, TextAnchor::MiddleCenter }, { "hud/icon", TextAnchor::MiddleLeft, TextAnchor::MiddleLeft },
        { "hud/title", TextAnchor::MiddleLeft, TextAnchor::MiddleLeft, false }, // the one way out
    };
    std::vector<Text*> texts;
    for (const Case& test : cases) {
        GameObject& object = GameObject::Create("Label");
        auto& text = object.AddComponent<Text>();
        text.SetAlignment(test.authored);
        AddLocalizer(object, [&](Localizer& l) {
            l.Text().SetKey(test.key);
            l.Text().SetMirrorAlignment(test.mirror);
        });
        texts.push_back(&text);
    }
    Frame();
    for (int language : { 0, 2, 2, 1 }) {
        ASSERT_TRUE(Localizer::TrySetLanguage(language));
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(texts[i]->alignment(), language == 2 ? cases[i].rightToLeft : cases[i].authored)
                << cases[i].key << " authored " << static_cast<int>(cases[i].authored) << " in language " << language;
    }
}

// The player's own text reads in the direction of its own letters, whatever the language: a Latin
// name left to right in the Arabic game, an Arabic name from the right in the English one.
TEST_F(LocalizerComponent, OutsideTextReadsInItsOwnDirectionInEveryLanguage)
{
    const std::string ali = "\xD8\xB9\xD9\x84\xD9\x8A";
    const std::pair<std::string, engine::ui::TextDirection> names[] = {
        { "Zoe", engine::ui::TextDirection::LeftToRight }, { ali, engine::ui::TextDirection::RightToLeft },
        { "(" + ali + ")", engine::ui::TextDirection::RightToLeft },
        { "<b>" + ali, engine::ui::TextDirection::LeftToRight }, // markup off: "b" is its first letter
    };
    GameObject& object = GameObject::Create("Name");
    auto& text = object.AddComponent<Text>();
    for (int language : { 0, 2 }) {
        ASSERT_TRUE(Localizer::TrySetLanguage(language));
        for (const auto& [name, direction] : names) {
            OutsideText::Show(text, name);
            EXPECT_EQ(text.text(), name);
            EXPECT_FALSE(text.supportRichText());
            EXPECT_EQ(text.direction(), direction) << name << " in language " << language;
        }
    }
}

// A name fitted to its box: kept where it fits, smaller where that is enough, else cut at its end
// with an ellipsis at the smallest size; an Arabic name's ellipsis stands at its left, where it
// reads on.
TEST_F(LocalizerComponent, AFittedOutsideTextShrinksThenEndsWithAnEllipsis)
{
    constexpr int SIZE = 40;
    constexpr int SMALLEST = 26;
    const std::string ellipsis = "\xE2\x80\xA6";
    GameObject& object = GameObject::Create("Name");
    auto& box = object.AddComponent<engine::ui::RectTransform>();
    auto& text = object.AddComponent<Text>();
    text.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    auto widthAt = [&](const std::string& name, int size) {
        text.SetText(name);
        text.SetFontSize(size);
        return text.preferredWidth();
    };
    enum class Fit { Kept, Shrunk, Cut };
    struct Case {
        std::string name;
        float boxShare; // of the name's width at full size
        Fit fit;
    };
    const std::string longArabic = "\xD8\xB9\xD8\xA8\xD8\xAF \xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x85\xD9\x86 \xD8\xA8\xD9\x86 "
                                   "\xD8\xB9\xD8\xA8\xD8\xAF \xD8\xA7\xD9\x84\xD8\xB9\xD8\xB2\xD9\x8A\xD8\xB2";
    const Case cases[] = {
        { "Ada", 1.2f, Fit::Kept },
        { "Bartholomew Fitzwilliams", 0.8f, Fit::Shrunk },
        { "Bartholomew Fitzwilliams", 0.5f, Fit::Cut },
        { longArabic, 0.5f, Fit::Cut },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name + " in " + std::to_string(test.boxShare));
        OutsideText::Show(text, test.name);
        const float width = widthAt(test.name, SIZE) * test.boxShare;
        box.SetSizeDelta({ width, 60 });
        OutsideText::ShowFitted(text, test.name, SIZE, SMALLEST);
        EXPECT_LE(text.preferredWidth(), width);
        EXPECT_EQ(text.direction(), engine::ui::OutsideTextDirection(test.name));
        switch (test.fit) {
        case Fit::Kept:
            EXPECT_EQ(text.text(), test.name);
            EXPECT_EQ(text.fontSize(), SIZE);
            break;
        case Fit::Shrunk:
            EXPECT_EQ(text.text(), test.name);
            EXPECT_LT(text.fontSize(), SIZE);
            EXPECT_GT(text.fontSize(), SMALLEST);
            break;
        case Fit::Cut: {
            EXPECT_EQ(text.fontSize(), SMALLEST);
            const std::string shown = text.text();
            ASSERT_GT(shown.size(), ellipsis.size());
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            EXPECT_EQ(test.name.rfind(kept, 0), 0u) << "the name's start, cut";
            EXPECT_NE(kept.back(), ' ') << "no blank before the ellipsis";
            break;
        }
        }
    }
    // The Arabic name's ellipsis, last read, is drawn leftmost.
    engine::ui::TextGenerator layout;
    ASSERT_TRUE(layout.Populate(text.text(), text.GetGenerationSettings(box.rect().size())));
    const auto& drawn = layout.characters();
    ASSERT_FALSE(drawn.empty());
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        if (drawn[i].charWidth > 0) {
            EXPECT_GT(drawn[i].cursorPos.x, drawn.back().cursorPos.x) << i;
        }
    }
}

TEST_F(LocalizerComponent, AuthoredLocalizerIsReadFromATemplateAndCopied)
{
    RegisterLocalisationTypes();
    const auto root = dataFolder() / "assets";
    std::filesystem::create_directories(root / "UI");
    std::ofstream(root / "UI" / "Label.template.json") << R"({"name": "Label", "components": [
        {"type": "Text", "fields": {"_text": "authored", "_alignment": 0}},
        {"type": "Localizer", "fields": {
            "_text": {"_enabled": true, "_key": "hud/title", "_prefix": "> ", "_case": 10},
            "_alignment": {"_enabled": true, "_key": "hud/title", "_flipRtlAlignment": true}}}]})";
    run().UseAssets(root);
    GameObject* prototype = engine::Templates::Load("UI/Label");
    ASSERT_NE(prototype, nullptr);
    GameObject& first = engine::Instantiate(*prototype);
    GameObject& second = engine::Instantiate(first);
    Frame();
    for (GameObject* object : { &first, &second }) {
        EXPECT_EQ(object->GetComponent<Text>()->text(), "> ZOF ZOF");
        EXPECT_EQ(object->GetComponent<Localizer>()->Text().Case(), Localizer::TextCase::UpperCase);
    }
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    for (GameObject* object : { &first, &second })
        EXPECT_EQ(object->GetComponent<Text>()->alignment(), engine::ui::TextAnchor::UpperRight);
    // Each copy has processors of its own.
    first.GetComponent<Localizer>()->Text().SetPrefix("");
    EXPECT_EQ(second.GetComponent<Localizer>()->Text().Prefix(), "> ");
}

TEST(OutsideText, NumbersAreTheOnlyValuesPutInAsTheyAre)
{
    for (const char* number : { "0", "12", "-3", "+4", "1.5", "1,000", "10,000.25" })
        EXPECT_TRUE(OutsideText::IsNumber(number)) << number;
    for (const char* text : { "", "-", "1.", ".5", "1..2", "12a", "Zof", "1 2", "{X}" })
        EXPECT_FALSE(OutsideText::IsNumber(text)) << text;
    EXPECT_EQ(OutsideText::Escape("a{b<c"),
        "a{\xE2\x81\xA0"
        "b<\xE2\x81\xA0"
        "c");
}

TEST(StringExtensions, CaseAndOrder)
{
    struct Case {
        const char* input;
        const char* upperFirst;
        const char* title;
        const char* reversed;
    };
    for (const Case& c : { Case { "", "", "", "" }, Case { "zof zof", "Zof zof", "Zof Zof", "foz foz" },
             Case { "game_over/retry now", "Game_over/retry now", "Game_Over/Retry Now", "won yrter/revo_emag" },
             Case { "level 2x up", "Level 2x up", "Level 2x Up", "pu x2 level" }, Case { "ABC dEF", "ABC dEF", "ABC DEF", "FEd CBA" },
             Case { "\xC3\xA9t\xC3\xA9 \xC3\xA0 nous", "\xC3\x89t\xC3\xA9 \xC3\xA0 nous", "\xC3\x89t\xC3\xA9 \xC3\x80 Nous",
                 "suon \xC3\xA0 \xC3\xA9t\xC3\xA9" } }) {
        EXPECT_EQ(StringExtensions::ToUpperFirst(c.input), c.upperFirst) << c.input;
        EXPECT_EQ(StringExtensions::ToTitleCase(c.input), c.title) << c.input;
        EXPECT_EQ(StringExtensions::ReverseOrder(c.input), c.reversed) << c.input;
    }
}

} // namespace
