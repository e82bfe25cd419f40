#include "LocalizerComponentFixture.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Templates.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"
#include "localisation/LocalizerAlignmentProcessor.h"
#include "localisation/LocalizerGlobalReplacement.h"
#include "localisation/LocalizerProcessor.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/OutsideText.h"
#include "localisation/RegisterTypes.h"
#include "localisation/RightToLeftUtility.h"
#include "localisation/StringExtensions.h"

#include <filesystem>
#include <fstream>

using Brackle::Localisation::LocalizerGlobalReplacement;
using Brackle::Localisation::LocalizerProcessor;
using Brackle::Localisation::OutsideText;
using Brackle::Localisation::RightToLeftUtility;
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

    processor.AddReplacement("{X}", "1");
    processor.AddReplacement("Level", "Stage");
    processor.RemoveReplacement("{X}");
    EXPECT_EQ(text->text(), "Stage 1");
    processor.SetKey("hud/level");
    EXPECT_EQ(text->text(), "Stage {X}");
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

TEST_F(LocalizerComponent, EmptyAndUnknownKeysAreLoggedAndShowTheMissingText)
{
    LogCapture log;
    auto [text, localizer] = MakeText("");
    Frame();
    EXPECT_EQ(text->text(), Localizer::DEFAULT_MISSING_TERM_STRING);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[Localizer] Term is empty! (gameObject: Label)"));
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[Localizer] Term does not exist! (  )"));
    localizer->Text().SetKey("no/such");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[Localizer] Term does not exist! ( no/such )"));
}

TEST_F(LocalizerComponent, RightToLeftTextIsShapedLineByLineButSpriteTermsAreNot)
{
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    auto [lines, linesLocalizer] = MakeText("hud/lines");
    auto [icon, iconLocalizer] = MakeText("hud/icon");
    auto [level, levelLocalizer] = MakeText("hud/level");
    Frame();
    // Noon-ain-meem over lam-alef: each line shaped on its own, the lines in their order.
    EXPECT_EQ(lines->text(), engine::Utf8::Encode(U"\uFEE2\uFECC\uFEE7\n\uFEFB"));
    EXPECT_EQ(icon->text(), "\xD9\x84\xD8\xA7");
    levelLocalizer->Text().AddReplacement("{X}", "12");
    EXPECT_EQ(level->text(), RightToLeftUtility::Fix("\xD9\x85\xD8\xB3\xD8\xAA\xD9\x88\xD9\x89 12"));
    EXPECT_NE(level->text().find("\xD9\xA1\xD9\xA2"), std::string::npos) << "Eastern Arabic digits";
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
        EXPECT_EQ(text->text(), "Hello " + outside.shown + "!") << outside.name;
    }
    // Numbers are table text: they go in before the global replacements.
    localizer->Text().SetKey("hud/level");
    localizer->Text().AddReplacement("{X}", "7");
    EXPECT_EQ(text->text(), "Level 7");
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
