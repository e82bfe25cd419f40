/*
 * Checks what the Localizer calls answer for a small CSV table, for scene components that replace
 * text, and for a table file that is absent or unreadable. The calls work on one shared
 * LocalizerData, so the fixtures put that state in place in SetUp before a test asks anything:
 * LocalizerLookup loads TERMS, while MissingTermTable clears the data and points the assets at a
 * temporary folder. GlobalReplacements builds on LocalizerLookup and adds live components, which
 * GetReplacementText applies after the brace references. Many expected values depend on the row
 * order in TERMS, so moving a row changes results.
 */
#include "LocalisationFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "localisation/LocalizerCore.h"
#include "localisation/LocalizerGlobalReplacement.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using Brackle::Localisation::LocalizerData;
using Brackle::Localisation::LocalizerGlobalReplacement;
using engine::LogCapture;
using engine::LogLevel;
using Strings = std::vector<std::string>;

namespace {

// English is language index 0 and French index 1. The first dup/key row stops after its English
// cell, so index 1 has to be answered by the second row. The rows greeting, name/player and chain
// stand in exactly the order the expansion tests rely on. The French name is split into two
// literals because a hex escape takes in every hex digit after it, and the "a" of "ais" would be
// read as part of \xA7.
constexpr const char* TERMS = "key,type,description,metadata,English,French\n"
                              "language/enabled,,,,true,true\n"
                              "language/name,,,,English,Fran\xC3\xA7"
                              "ais\n"
                              "language/direction,,,,LeftToRight,LTR\n"
                              "menu/title,,,,Title,Titre\n"
                              "dup/key,Sprite,,first row,Only English\n"
                              "dup/key,Text,,second row,Second English,Second French\n"
                              "greeting,,,,Hello {name/player}!,Bonjour {name/player} !\n"
                              "name/player,,,,Zof,Zof-FR\n"
                              "chain,,,,{greeting},{greeting}\n"
                              "empty,,,,,\n"
                              "french/only,,,,,Seulement\n";

class LocalizerLookup : public LocalisationFixture {
protected:
    void SetUp() override
    {
        LocalisationFixture::SetUp();
        // Every test starts from a freshly loaded TERMS, so a test that loads its own CSV does not
        // change the table the next one sees.
        LoadCsv(TERMS);
    }
};

TEST_F(LocalizerLookup, KeyAskedInCapitalsFindsTheTerm)
{
    // Keys are stored in lower case and the asked key is matched without regard to case.
    // References inside a text are stricter: "{Name/Player}" is left alone in a later test.
    EXPECT_EQ(Localizer::GetTerm("Menu/TITLE"), "Title");
    EXPECT_TRUE(Localizer::DoesTermExist("MENU/title"));
    EXPECT_FALSE(Localizer::DoesTermExist("menu/titles"));
}

TEST_F(LocalizerLookup, FirstTermWithAValueAnswersWhileTypeAndMetadataComeFromTheFirstRow)
{
    // The value is searched per language across the rows that share a key. Index 0 finds "Only
    // English" in the first row; that row has no cell for index 1, so the search goes on to the
    // second row. Type and metadata do not search on: they come from the first row even when the
    // value did not.
    EXPECT_EQ(Localizer::GetTermWithLanguageIndex("dup/key", 0), "Only English");
    EXPECT_EQ(Localizer::GetTermWithLanguageIndex("dup/key", 1), "Second French");
    EXPECT_EQ(Localizer::GetTermType("dup/key"), Localizer::FieldType::Sprite);
    EXPECT_EQ(Localizer::GetTermMetadata("dup/key"), "first row");
    // An unknown key is answered with neutral defaults, not with the missing-term text: type Text
    // and empty metadata.
    EXPECT_EQ(Localizer::GetTermType("no/such/key"), Localizer::FieldType::Text);
    EXPECT_EQ(Localizer::GetTermMetadata("no/such/key"), "");
}

TEST_F(LocalizerLookup, MissingValuesGiveTheMissingTermText)
{
    struct MissingCase {
        const char* key;
        int language;
    };
    // Covers each way a value can be missing: an unknown key, a row with empty cells, a cell empty
    // in one language only, and an index outside the table's two languages, either past the end or
    // negative. An index out of range is answered like a missing term, so callers get text back in
    // every case.
    for (MissingCase missing : { MissingCase { "no/such/key", 0 }, MissingCase { "empty", 0 }, MissingCase { "empty", 1 },
             MissingCase { "french/only", 0 }, MissingCase { "menu/title", 2 }, MissingCase { "menu/title", -1 } }) {
        EXPECT_EQ(Localizer::GetTermWithLanguageIndex(missing.key, missing.language), "! MISSING KEY !")
            << missing.key << " in " << missing.language;
    }
}

TEST_F(LocalizerLookup, MissingTermModesChooseTheText)
{
    // The data object is the one the lookups read, so a changed setting takes effect on the next
    // GetTerm without reloading. SetUp has loaded a table, which is why the pointer can be
    // dereferenced here.
    LocalizerData& data = *Localizer::Data();
    data.SetMissingTermCustomString("(untranslated)");
    data.SetMissingTermMode(Localizer::MissingTermMode::CustomString);
    EXPECT_EQ(Localizer::GetTerm("no/such/key"), "(untranslated)");

    // The custom string is still set at this point, but only the CustomString mode uses it.
    data.SetMissingTermMode(Localizer::MissingTermMode::DefaultString);
    EXPECT_EQ(Localizer::GetTerm("no/such/key"), "! MISSING KEY !");

    LogCapture log;
    // A number that names no mode can be stored without complaint in the enum. The lookup then
    // logs the number and falls back to the default text, although a custom string is set.
    data.SetMissingTermMode(static_cast<Localizer::MissingTermMode>(5));
    EXPECT_EQ(Localizer::GetTerm("no/such/key"), "! MISSING KEY !");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[Localizer] MissingTermMode.5 has not been configured. Returning Default String"));
}

TEST_F(LocalizerLookup, GroupsAreFoundByContainment)
{
    struct GroupCase {
        const char* path;
        bool exists;
    };
    // A path matches when it occurs anywhere in the group part of a key, in any case. "enu" is
    // found inside the "menu" of "menu/title", and the empty path is contained in everything. The
    // last segment does not count, so "title" and the whole key "name/player" are no groups, and
    // "/menu" fails because stored keys carry no leading slash.
    for (GroupCase group :
        { GroupCase { "", true }, GroupCase { "/menu", false }, GroupCase { "menu", true }, GroupCase { "MENU/", true },
            GroupCase { "enu", true }, GroupCase { "name/player", false }, GroupCase { "title", false }, GroupCase { "language", true } }) {
        EXPECT_EQ(Localizer::DoesGroupExist(group.path), group.exists) << group.path;
    }
}

TEST_F(LocalizerLookup, AllKeysInTableOrderWithDuplicates)
{
    // The language/enabled row only selects columns and is no term, so it is absent, while
    // language/name and language/direction are ordinary terms. The two dup/key rows are both
    // listed.
    EXPECT_EQ(Localizer::GetAllTermKeys(),
        (Strings { "language/name", "language/direction", "menu/title", "dup/key", "dup/key", "greeting", "name/player", "chain", "empty",
            "french/only" }));
}

TEST_F(LocalizerLookup, LanguageNamesIndicesAndDirections)
{
    // The plain names come from the header cells, the native names from the language/name row,
    // with one entry per enabled language in column order.
    EXPECT_EQ(Localizer::GetLanguageNames(), (Strings { "English", "French" }));
    EXPECT_EQ(Localizer::GetNativeLanguageNames(),
        (Strings { "English",
            "Fran\xC3\xA7"
            "ais" }));
    EXPECT_EQ(Localizer::GetLanguageIndex("FRENCH"), 1);
    // An unknown language gives index 0, the same answer as for the first language, so the result
    // cannot tell a caller whether the name was found.
    EXPECT_EQ(Localizer::GetLanguageIndex("German"), 0);
    EXPECT_EQ(Localizer::GetLanguageDirection(1), Localizer::Direction::LeftToRight);
}

TEST_F(LocalizerLookup, DirectionCellsReadAsDirectionNamesOrNumbers)
{
    struct DirectionCase {
        const char* cell;
        Localizer::Direction direction;
    };
    // A cell may hold the full name, the short form in any case, or the number of a direction.
    // Anything else, including an empty cell or a number without a direction such as 7, reads as
    // LeftToRight.
    for (DirectionCase direction :
        { DirectionCase { "RightToLeft", Localizer::Direction::RightToLeft }, DirectionCase { "rtl", Localizer::Direction::RightToLeft },
            DirectionCase { "1", Localizer::Direction::RightToLeft }, DirectionCase { "LeftToRight", Localizer::Direction::LeftToRight },
            DirectionCase { "sideways", Localizer::Direction::LeftToRight }, DirectionCase { "7", Localizer::Direction::LeftToRight },
            DirectionCase { "", Localizer::Direction::LeftToRight } }) {
        LoadCsv(std::string("key,type,description,Only\nlanguage/enabled,,,true\nlanguage/direction,,,\"") + direction.cell + "\"");
        EXPECT_EQ(Localizer::GetLanguageDirection(0), direction.direction) << direction.cell;
    }
}

TEST_F(LocalizerLookup, TermReferencesExpandInTheLanguage)
{
    EXPECT_EQ(Localizer::GetReplacementText("Hi {name/player}, {name/player}!"), "Hi Zof, Zof!");
    // An explicit index overrides the current language for the referenced terms too. A reference
    // to a known key without a value in that language is still replaced, by the missing-term text;
    // only references to unknown keys are left standing.
    EXPECT_EQ(Localizer::GetReplacementText("Hi {name/player}", 1), "Hi Zof-FR");
    EXPECT_EQ(Localizer::GetReplacementText("{french/only}", 0), "! MISSING KEY !");
}

TEST_F(LocalizerLookup, TextsWithoutAKnownReferenceStayAsTheyAre)
{
    // The text between the braces must equal a stored key exactly: no change of case and no
    // trimming of blanks. Braces that are unpaired or in the wrong order make no reference, even
    // with a real key next to them.
    for (const char* text : { "only { open", "only } close", "} wrong order {name/player", "{Name/Player} is case-sensitive",
             "{no/such/key}", "{ name/player }", "" }) {
        EXPECT_EQ(Localizer::GetReplacementText(text), text);
    }
}

TEST_F(LocalizerLookup, ReferenceExpansionIsASinglePassInTableOrder)
{
    // The value of "chain" brings in "{greeting}", which did not stand in the text: it stays.
    EXPECT_EQ(Localizer::GetReplacementText("{chain}"), "{greeting}");
    // "greeting" brings in "{name/player}"; that reference stood in the text too and its term comes
    // later in the table, so it is expanded everywhere.
    EXPECT_EQ(Localizer::GetReplacementText("{greeting} {name/player}"), "Hello Zof! Zof");
    // "{greeting}" stood in the text but its term comes before "chain": what chain brings in stays.
    EXPECT_EQ(Localizer::GetReplacementText("{chain} {greeting}"), "{greeting} Hello {name/player}!");
}

TEST_F(LocalizerLookup, OnePassExpansionAgreesWithReplacingInTableOrder)
{
    // Values without braces are expanded in one pass over the text; a key with braces anywhere in
    // the table makes every expansion replace term by term in table order. Both must agree.
    const std::vector<std::string> texts { "{name/player}", "a{name/player}b{menu/title}c{name/player}", "{{name/player}}",
        "{name/player{menu/title}", "{menu/title}{no/such}{name/player}", "{empty}{french/only}", "{greeting} {name/player}",
        "{chain} {greeting}", "{x}{x}{x}{x}{x}{x}{x}{x}{x}{name/player}" };
    // The added x row gives a reference that can be repeated often in one text. Nine times {x}
    // plus {name/player} makes ten references.
    LoadCsv(std::string(TERMS) + "x,,,,X,X\n");
    std::vector<std::string> onePass;
    for (const auto& text : texts)
        onePass.push_back(Localizer::GetReplacementText(text, 0));
    // More references than the one pass holds at once.
    EXPECT_EQ(onePass.back(), "XXXXXXXXXZof");
    // The only difference to the first table is a key that itself contains braces and that none of
    // the texts mention. It changes how the expansion is done, so the results must stay equal to
    // those gathered above. For example, "{name/player{menu/title}" becomes "{name/playerTitle"
    // either way.
    LoadCsv(std::string(TERMS) + "x,,,,X,X\nodd {key},,,,odd,odd\n");
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(Localizer::GetReplacementText(texts[i], 0), onePass[i]) << texts[i];
    EXPECT_EQ(Localizer::GetReplacementText("{odd {key}}", 0), "odd");
}

TEST_F(LocalizerLookup, GetTermUsesTheCurrentLanguage)
{
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Title");
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Titre");
    // Without an index GetReplacementText follows the current language as well, so the reference
    // inside the French greeting becomes "Zof-FR" and not "Zof".
    EXPECT_EQ(Localizer::GetReplacementText(Localizer::GetTerm("greeting")), "Bonjour Zof-FR !");
}

TEST_F(LocalizerLookup, ResourceTermsNeverLeaveThePackagedResources)
{
    struct PathCase {
        const char* value;
        bool allowed;
    };
    // A term names a resource by a path relative to the packaged resources. Absolute paths and
    // paths with parent steps are refused, and backslashes count as separators, so
    // "Icons\..\..\outside" is treated like its slash form. A blank inside a name is allowed.
    for (PathCase path : { PathCase { "Icons/Flag_En", true }, PathCase { "Fonts/Arabic Bold", true }, PathCase { "../secrets", false },
             PathCase { "Icons/../../outside", false }, PathCase { "/etc/passwd", false }, PathCase { "Icons\\..\\..\\outside", false },
             PathCase { "..", false } }) {
        LogCapture log;
        LoadCsv(std::string("key,type,description,English\nlanguage/enabled,,,true\nicon,Sprite,,\"") + path.value + "\"");
        auto resource = Localizer::GetResourcePath("ICON");
        EXPECT_EQ(resource.has_value(), path.allowed) << path.value;
        if (path.allowed) {
            EXPECT_EQ(resource, std::string(path.value));
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "names a resource outside the packaged resources")) << path.value;
        }
    }
}

TEST_F(LocalizerLookup, ResourceTermWithoutAValueNamesNoResource)
{
    LogCapture log;
    // A missing value and a refused path both give no resource, but only the refused path is worth
    // a warning. Neither an unknown key nor a term empty in the current language may log one.
    EXPECT_EQ(Localizer::GetResourcePath("no/such/key"), std::nullopt);
    EXPECT_EQ(Localizer::GetResourcePath("french/only"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

class GlobalReplacements : public LocalizerLookup {
protected:
    // An enabled replacement object, built inactive so that its fields are set before it registers.
    LocalizerGlobalReplacement& Add(const char* search, const char* value, LocalizerGlobalReplacement::ReplacementMode mode)
    {
        engine::GameObject& object = engine::GameObject::Create(std::string("Replace ") + search);
        object.SetActive(false);
        auto& replacement = object.AddComponent<LocalizerGlobalReplacement>();
        replacement.SetSearchTerm(search);
        // Setting either value also selects the matching mode, so no SetMode call is needed here.
        // The component belongs to its object, so the returned reference is good only as long as
        // that object lives.
        if (mode == LocalizerGlobalReplacement::ReplacementMode::LocalizedTerm)
            replacement.SetLocalizedTermKey(value);
        else
            replacement.SetCustomStringValue(value);
        // Activation is what registers the replacement, and it uses the search text set above.
        // Activating earlier would try to register an empty search text, which is ignored.
        object.SetActive(true);
        return replacement;
    }

    // Lives as long as the fixture object: built before SetUp and destroyed after TearDown, so it
    // exists for every Add a test makes.
    engine::Runtime _runtime;
};

using Mode = LocalizerGlobalReplacement::ReplacementMode;

TEST_F(GlobalReplacements, ReplaceBySearchTextWithATermOrAFixedText)
{
    Add("[player]", "name/player", Mode::LocalizedTerm);
    Add("[level]", "12", Mode::CustomStringValue);
    EXPECT_EQ(Localizer::GetReplacementText("[player] reached level [level]"), "Zof reached level 12");
    EXPECT_EQ(Localizer::GetReplacementText("[player] [player]", 1), "Zof-FR Zof-FR");
}

TEST_F(GlobalReplacements, RunAfterTermReferences)
{
    Add("Zof", "ZOF", Mode::CustomStringValue);
    // "Zof" is not in the given text and only appears once {name/player} is expanded. The result
    // "ZOF" therefore proves that global replacements see the text after the references are
    // resolved.
    EXPECT_EQ(Localizer::GetReplacementText("{name/player}"), "ZOF");
}

TEST_F(GlobalReplacements, SettingAValueSwitchesTheMode)
{
    auto& replacement = Add("[x]", "name/player", Mode::LocalizedTerm);
    replacement.SetCustomStringValue("fixed");
    EXPECT_EQ(replacement.Mode(), Mode::CustomStringValue);
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "fixed");
    replacement.SetLocalizedTermKey("menu/title");
    EXPECT_EQ(replacement.Mode(), Mode::LocalizedTerm);
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "Title");
}

TEST_F(GlobalReplacements, FirstEnabledOfTheSameSearchTextWinsUntilDisabled)
{
    auto& first = Add("[x]", "first", Mode::CustomStringValue);
    auto& second = Add("[x]", "second", Mode::CustomStringValue);
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "first");
    // The second was never registered, so disabling it changes nothing.
    second.gameObject().SetActive(false);
    second.gameObject().SetActive(true);
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "first");

    first.SetEnabled(false);
    // Freeing the search text does not promote the second replacement, although it is enabled.
    // Registration is attempted when a component becomes enabled, not when another one lets go of
    // the text.
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "[x]");
    // Re-enabling the second registers it now that the search text is free.
    second.SetEnabled(false);
    second.SetEnabled(true);
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "second");
}

TEST_F(GlobalReplacements, EmptySearchTextIsIgnored)
{
    LogCapture log;
    Add("", "everywhere", Mode::CustomStringValue);
    EXPECT_EQ(Localizer::GetReplacementText("unchanged"), "unchanged");
    EXPECT_TRUE(LocalizerGlobalReplacement::Replacers().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LocalizerReplacer]"));
}

TEST_F(GlobalReplacements, UnconfiguredModeIsLoggedAndSkipped)
{
    auto& replacement = Add("[x]", "value", Mode::CustomStringValue);
    // The mode is changed while the replacement is registered. The capture starts after this line,
    // so the error it holds comes from applying the replacement and not from setting the mode.
    replacement.SetMode(static_cast<Mode>(9));
    LogCapture log;
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "[x]");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[LocalizerReplacer] ReplacementMode.9 has not been configured"));
}

TEST_F(GlobalReplacements, DestroyedReplacementNoLongerApplies)
{
    auto& replacement = Add("[x]", "value", Mode::CustomStringValue);
    // The component goes with its object and must also leave the shared list, or the next
    // expansion would reach a dead component. The reference is not used after this point.
    engine::DestroyImmediate(replacement.gameObject());
    EXPECT_EQ(Localizer::GetReplacementText("[x]"), "[x]");
    EXPECT_TRUE(LocalizerGlobalReplacement::Replacers().empty());
}

class MissingTermTable : public LocalisationFixture {
protected:
    void SetUp() override
    {
        LocalisationFixture::SetUp();
        // The process id keeps test processes that run at the same time from sharing a folder.
        _folder = std::filesystem::temp_directory_path() / ("zofzof-localisation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        TestRun::Current().UseAssets(_folder);
        // Drops the table held so far, so the next access has to look for one in the new assets
        // folder.
        Localizer::SetData(nullptr);
    }

    // The tests of one process use the same folder name, so a table file left behind would be
    // found by the next test that expects none.
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
};

TEST_F(MissingTermTable, LookupsAnswerAsForAnEmptyTableAndStartUpReportsIt)
{
    // Fixes the system language so that start-up does not depend on the machine the test runs on.
    Brackle::Localisation::SystemLanguage::SetOverride("English");
    LogCapture log;
    EXPECT_EQ(Localizer::Data(), nullptr);
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "! MISSING KEY !");
    EXPECT_FALSE(Localizer::DoesTermExist("menu/title"));
    EXPECT_TRUE(Localizer::GetLanguageNames().empty());
    EXPECT_EQ(Localizer::GetReplacementText("{menu/title}"), "{menu/title}");

    Brackle::Localisation::LocalizerCore::Initialize();
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error,
        "[Localizer] No Localizer data found! Open the Localizer window and follow the instructions to initialize "
        "the Localizer data object."));
}

TEST_F(MissingTermTable, TableThatAppearsLaterIsLoadedOnTheNextAccess)
{
    // A missing file is not remembered as a final answer: this access finds nothing, and the one
    // after the file is written loads it.
    EXPECT_EQ(Localizer::Data(), nullptr);
    LocalizerData data;
    ASSERT_TRUE(data.SetTableDataWithCSV("key,type,description,English\nlanguage/enabled,,,true\nmenu/title,,,Title"));
    // The stream is a temporary, so it is closed at the end of this statement and the whole file
    // is on disk before the next access reads it.
    std::ofstream(_folder / "localizer_data.json") << data.ToJson();
    ASSERT_NE(Localizer::Data(), nullptr);
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Title");
}

TEST_F(MissingTermTable, UnreadableTableIsReportedOnceAndNotRetried)
{
    std::ofstream(_folder / "localizer_data.json") << "{ not json";
    LogCapture log;
    // Unlike an absent file, a file that fails to parse is remembered. Both this access and the
    // lookup below need the table, yet only one error is logged, so a broken file does not flood
    // the log with every lookup.
    EXPECT_EQ(Localizer::Data(), nullptr);
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "! MISSING KEY !");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Localizer] The term table \"localizer_data\" could not be read"));
}

} // namespace
