/*
 * Checks how CSV text becomes a LocalizerTable, and how LocalizerData keeps that table and writes
 * it to and reads it from JSON. Most tests pass a short CSV through Import and look at the result
 * with Keys or Only, while a LogCapture opened beforehand collects the messages. The CSV rules
 * build on each other: the header gives the roles of the columns, the language/enabled row picks
 * the languages, and the remaining rows become terms. Without that row a term has no values, which
 * is why nearly every CSV here carries one.
 */
#include "engine/core/Log.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Brackle::Localisation::LocalizerData;
using Brackle::Localisation::LocalizerTable;
using Brackle::Localisation::LocalizerTerm;
using engine::LogCapture;
using engine::LogLevel;
using Strings = std::vector<std::string>;

namespace {

LocalizerTable Import(std::string_view csv)
{
    // A failed import is recorded as a test failure together with the CSV, and an empty table is
    // returned so that the caller can go on. The fatal ASSERT macros cannot be used here, because
    // they need a function that returns void.
    auto table = LocalizerTable::FromCSV(csv);
    EXPECT_TRUE(table.has_value()) << csv;
    return table.value_or(LocalizerTable());
}

Strings Keys(const LocalizerTable& table)
{
    Strings keys;
    for (const auto& term : table.Terms())
        keys.push_back(term.Key());
    return keys;
}

const LocalizerTerm& Only(const LocalizerTable& table)
{
    // Stands in when the table has no terms, so the returned reference is valid even after the
    // size check failed. Otherwise the reference points into the table, which must outlive its
    // use.
    static const LocalizerTerm none;
    EXPECT_EQ(table.Terms().size(), 1u);
    return table.Terms().empty() ? none : table.Terms().front();
}

struct HeaderCase {
    const char* name;
    const char* header;
};

class HeaderNames : public ::testing::TestWithParam<HeaderCase> { };

TEST_P(HeaderNames, AreRecognisedInAnyCaseAndWithBlanks)
{
    // All header variants share these rows, so each must map its first three columns to the key,
    // type and description and leave the fourth as the language.
    std::string csv = std::string(GetParam().header) + "\nlanguage/enabled,,,true\nmenu/title,sprite,notes,Hello";
    LocalizerTable table = Import(csv);
    const LocalizerTerm& term = Only(table);
    EXPECT_EQ(term.Key(), "menu/title");
    EXPECT_EQ(term.Type(), Localizer::FieldType::Sprite);
    EXPECT_EQ(term.Description(), "notes");
    EXPECT_EQ(term.Values(), Strings { "Hello" });
}

INSTANTIATE_TEST_SUITE_P(Synonyms, HeaderNames,
    ::testing::Values(HeaderCase { "key_type_description", "key,type,description,English" },
        HeaderCase { "term_instead_of_key", "Term,type,desc,English" },
        HeaderCase { "capitals_and_blanks", "  KEY ,  TYPE  , Info ,English" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizerTableImport, MetadataColumnIsReadAsWritten)
{
    LocalizerTable table = Import("key,type,metadata,English\nlanguage/enabled,,,true\nintro/1,,  [wait 2] ,Hi");
    // Metadata keeps its outer blanks, whereas language values are trimmed. The column stands
    // third here, so English is still the fourth column and can be a language.
    EXPECT_EQ(Only(table).Metadata(), "  [wait 2] ");
}

TEST(LocalizerTableImport, WithoutDescriptionOrMetadataColumnsTheyAreEmpty)
{
    // "notes" is no synonym for description, so the cell "something" ends up in no field of the
    // term, and the import still succeeds.
    LocalizerTable table = Import("key,type,notes,English\nlanguage/enabled,,,true\na,,something,Hi");
    EXPECT_EQ(Only(table).Description(), "");
    EXPECT_EQ(Only(table).Metadata(), "");
}

TEST(LocalizerTableImport, LaterDuplicateColumnIsLoggedAndStaysAnOrdinaryColumn)
{
    LogCapture log;
    // The second key column is the fourth one and is enabled, so after the warning it is treated
    // as a language called "key". Its cells become values and do not replace the key from the
    // first column.
    LocalizerTable table = Import("key,type,description,key,English\n"
                                  "language/enabled,,,true,true\n"
                                  "first/key,,,second value,Hello");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "[Localizer] Detected multiple 'Key' columns. Using first"));
    EXPECT_EQ(table.Languages(), (Strings { "key", "English" }));
    EXPECT_EQ(Only(table).Key(), "first/key");
    EXPECT_EQ(Only(table).Values(), (Strings { "second value", "Hello" }));
}

TEST(LocalizerTableImport, DescriptionColumnInTheLanguagesIsBothDescriptionAndValue)
{
    // The description column is found by its name wherever it stands, and from the fourth column
    // on it can be a language too. The same cell is then read twice: as written for the
    // description, trimmed for the value.
    LocalizerTable table = Import("key,type,notes,description,English\n"
                                  "language/enabled,,,true,true\n"
                                  "a,,, described ,Hello");
    EXPECT_EQ(table.Languages(), (Strings { "description", "English" }));
    EXPECT_EQ(Only(table).Description(), " described ");
    EXPECT_EQ(Only(table).Values(), (Strings { "described", "Hello" }));
}

TEST(LocalizerTableImport, EveryKindOfDuplicateColumnIsReported)
{
    LogCapture log;
    // The synonyms count as duplicates as well: "term" repeats the key column and "info" the
    // description. The enabled row has no cells after its name, so there are no languages, and the
    // import still gives a table.
    Import("key,type,description,metadata,term,type,info,metadata\nlanguage/enabled");
    for (const char* kind : { "Key", "Type", "Description", "Metadata" }) {
        EXPECT_TRUE(
            log.ContainsExactly(LogLevel::Warning, std::string("[Localizer] Detected multiple '") + kind + "' columns. Using first"))
            << kind;
    }
}

TEST(LocalizerTableImport, LanguagesAreTheEnabledColumnsFromTheFourthOnAsWritten)
{
    // The first three columns are never languages, even though two of them are marked true here.
    // The enabled cells are trimmed and compared without case, so " TRUE " counts, but the names
    // keep their blanks.
    LocalizerTable table = Import("key,type,description, English ,Chinese (Simplified),Unused,French\n"
                                  "language/enabled,true,true, TRUE ,True,false,true");
    EXPECT_EQ(table.Languages(), (Strings { " English ", "Chinese (Simplified)", "French" }));
}

TEST(LocalizerTableImport, LastEnabledRowDecidesAndIsNoTerm)
{
    // The greeting row stands before the enabled row that finally decides, yet its value is the
    // French one. The languages must therefore be settled from all rows before any values are
    // picked.
    LocalizerTable table = Import("key,type,description,English,French\n"
                                  "language/enabled,,,true,false\n"
                                  "greeting,,,Hello,Bonjour\n"
                                  " Language/Enabled ,,,false,true");
    EXPECT_EQ(table.Languages(), Strings { "French" });
    EXPECT_EQ(Keys(table), Strings { "greeting" });
    EXPECT_EQ(Only(table).Values(), Strings { "Bonjour" });
}

TEST(LocalizerTableImport, WithoutEnabledRowThereAreNoLanguagesAndNoValues)
{
    LocalizerTable table = Import("key,type,description,English\ngreeting,,,Hello");
    EXPECT_TRUE(table.Languages().empty());
    EXPECT_TRUE(Only(table).Values().empty());
}

TEST(LocalizerTableImport, CommentedColumnIsNeverALanguage)
{
    // All four columns are enabled, but a name starting with #, // or ! keeps a column out. Its
    // cells are dropped as well, so "Hello" is the only value and sits at index 0.
    LocalizerTable table = Import("key,type,description,#Notes,English,// Old,!Draft\n"
                                  "language/enabled,,,true,true,true,true\n"
                                  "greeting,,,note,Hello,old,draft");
    EXPECT_EQ(table.Languages(), Strings { "English" });
    EXPECT_EQ(Only(table).Values(), Strings { "Hello" });
}

TEST(LocalizerTableImport, CommentedAndEmptyFirstCellRowsAreSkipped)
{
    // The first cell is trimmed before its prefix is checked, so the indented comment is skipped
    // too. A row with an empty first cell is dropped even though its language cell is filled.
    LocalizerTable table = Import("key,type,description,English\n"
                                  "language/enabled,,,true\n"
                                  "// a comment,,,x\n"
                                  "#hidden,,,x\n"
                                  "!draft,,,x\n"
                                  "  //indented comment,,,x\n"
                                  ",,,no key\n"
                                  "kept,,,Hello");
    EXPECT_EQ(Keys(table), Strings { "kept" });
}

TEST(LocalizerTableImport, FirstCellDecidesWhateverTheKeyColumnIs)
{
    // Here the first column is not the key column. The second row has a usable key but an empty
    // first cell and is skipped. The enabled row carries its name in both columns, so it is
    // recognised whichever of the two is read.
    LocalizerTable table = Import("notes,type,key,English\n"
                                  "language/enabled,,language/enabled,true\n"
                                  ",,skipped,x\n"
                                  "row,,kept,Hello");
    EXPECT_EQ(Keys(table), Strings { "kept" });
}

struct KeyCase {
    const char* cell;
    const char* key;
};

class KeyNormalisation : public ::testing::TestWithParam<KeyCase> { };

TEST_P(KeyNormalisation, GivesTheStoredKey)
{
    // The cell is quoted so that its blanks and backslashes reach the importer unchanged.
    std::string csv = std::string("key,type,description,English\nlanguage/enabled,,,true\n\"") + GetParam().cell + "\",,,x";
    EXPECT_EQ(Only(Import(csv)).Key(), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Cells, KeyNormalisation,
    ::testing::Values(KeyCase { "\\Menu\\Title/", "menu/title" }, KeyCase { "  Menu/Title  ", "menu/title" },
        KeyCase { "/menu/title/", "menu/title" }, KeyCase { "Reminder/Inactive User/Title", "reminder/inactive user/title" },
        KeyCase { "menu//title", "menu//title" }, KeyCase { "\\\\menu", "/menu" },
        KeyCase { "\xC3\x89t\xC3\xA9/Titre", "\xC3\xA9t\xC3\xA9/titre" }));

TEST(LocalizerTableImport, KeyStartingWithACommentPrefixAfterTrimmingIsSkipped)
{
    // The key column is not the first one, so only the key's own prefix can skip the row.
    LocalizerTable table = Import("first,type,key,English\n"
                                  "language/enabled,,language/enabled,true\n"
                                  "x,, //menu,a\n"
                                  "x,,#menu,b\n"
                                  "x,,!menu,c\n"
                                  "x,,menu,d");
    EXPECT_EQ(Keys(table), Strings { "menu" });
}

struct TypeCase {
    const char* cell;
    Localizer::FieldType type;
    // Whether the cell must log an error; a valid or blank cell must not.
    bool invalid;
};

class TypeParsing : public ::testing::TestWithParam<TypeCase> { };

TEST_P(TypeParsing, GivesTheKindOrTextWithAnError)
{
    LogCapture log;
    std::string csv = std::string("key,type,description,English\nlanguage/enabled,,,true\nicon,\"") + GetParam().cell + "\",,x";
    EXPECT_EQ(Only(Import(csv)).Type(), GetParam().type);
    std::string message = std::string("[Localizer] Term 'icon' has an invalid Type '") + GetParam().cell + "', defaulting to Text";
    // Compares the presence of the message with the flag, so an error logged for a valid cell
    // fails the test just like one that is missing.
    EXPECT_EQ(log.ContainsExactly(LogLevel::Error, message), GetParam().invalid);
}

INSTANTIATE_TEST_SUITE_P(Cells, TypeParsing,
    ::testing::Values(TypeCase { "", Localizer::FieldType::Text, false }, TypeCase { "   ", Localizer::FieldType::Text, false },
        TypeCase { "sprite", Localizer::FieldType::Sprite, false }, TypeCase { "SPRITE", Localizer::FieldType::Sprite, false },
        TypeCase { " Audio ", Localizer::FieldType::Audio, false }, TypeCase { "template", Localizer::FieldType::Template, false },
        TypeCase { "3", Localizer::FieldType::Sprite, false }, TypeCase { "8", Localizer::FieldType::Template, false },
        TypeCase { "banana", Localizer::FieldType::Text, true }, TypeCase { "42", Localizer::FieldType::Text, true },
        TypeCase { "Sprite Audio", Localizer::FieldType::Text, true }));

TEST(LocalizerTableImport, ShortRowHasFewerValuesAndMissingEnabledCellsReadFalse)
{
    // The enabled row ends before German, and the missing cell reads as false. A short row is not
    // padded: "short" keeps one value for two languages, so code that indexes values by language
    // must check the size. "Hallo" is dropped because its column is no language.
    LocalizerTable table = Import("key,type,description,English,French,German\n"
                                  "language/enabled,,,true,true\n"
                                  "short,,,Hello\n"
                                  "full,,,Hi,Salut,Hallo");
    EXPECT_EQ(table.Languages(), (Strings { "English", "French" }));
    ASSERT_EQ(table.Terms().size(), 2u);
    EXPECT_EQ(table.Terms()[0].Values(), Strings { "Hello" });
    EXPECT_EQ(table.Terms()[1].Values(), (Strings { "Hi", "Salut" }));
}

TEST(LocalizerTableImport, ValuesAreTrimmedAndDescriptionsKeptAsWritten)
{
    // Only the ends of a quoted value are trimmed; the line break inside it belongs to the text
    // and survives.
    LocalizerTable table = Import("key,type,description,English\nlanguage/enabled,,,true\n"
                                  "a,, spaced out ,\"  two\nlines \"");
    EXPECT_EQ(Only(table).Description(), " spaced out ");
    EXPECT_EQ(Only(table).Values(), Strings { "two\nlines" });
}

TEST(LocalizerTableImport, DuplicateKeysAreAllKeptInRowOrder)
{
    LocalizerTable table = Import("key,type,description,English\nlanguage/enabled,,,true\na,,,1\nb,,,2\nA,,,3");
    EXPECT_EQ(Keys(table), (Strings { "a", "b", "a" }));
    // Find gives positions into Terms, in ascending order. "A" is stored as "a", so rows 0 and 2
    // match. Lookups that prefer the first row with a value depend on this order.
    auto positions = table.Find("a");
    EXPECT_EQ(std::vector<std::size_t>(positions.begin(), positions.end()), (std::vector<std::size_t> { 0, 2 }));
}

TEST(LocalizerTableImport, ByteOrderMarkDoesNotHideTheKeyColumn)
{
    // The three bytes in front are the UTF-8 byte order mark. If they stayed, the first header
    // would not equal "key" and the import would abort for want of a key column.
    LocalizerTable table = Import("\xEF\xBB\xBFkey,type,description,English\nlanguage/enabled,,,true\na,,,1");
    EXPECT_EQ(Keys(table), Strings { "a" });
}

TEST(LocalizerTableImport, EmptyCsvIsAnErrorWithTheInputText)
{
    // Text made only of line breaks holds no rows and counts as empty, too. The message repeats
    // the input unchanged, line breaks included.
    for (std::string csv : { "", "\r\n\n\r" }) {
        LogCapture log;
        EXPECT_FALSE(LocalizerTable::FromCSV(csv).has_value());
        EXPECT_TRUE(log.ContainsExactly(LogLevel::Error,
            "[Localizer] CSV returned an empty list\r\r\n\nInput CSV string:\r\n--------\r\n" + csv + "\r\n--------\r\r\n\n"));
    }
}

TEST(LocalizerTableImport, MissingKeyOrTypeColumnAborts)
{
    struct MissingCase {
        const char* csv;
        const char* message;
    };
    // Neither "name" nor "kind" is an accepted synonym. Both columns are required: without either
    // one the import gives no table at all rather than a partial one.
    for (MissingCase missing : { MissingCase { "name,type,description,English\na,,,1", "[Localizer] No 'Key' column detected. Aborting" },
             MissingCase { "key,kind,description,English\na,,,1", "[Localizer] No 'Type' column detected. Aborting" },
             MissingCase { "type,description,English\na,,1", "[Localizer] No 'Key' column detected. Aborting" } }) {
        LogCapture log;
        EXPECT_FALSE(LocalizerTable::FromCSV(missing.csv).has_value()) << missing.csv;
        EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, missing.message)) << missing.csv;
    }
}

TEST(LocalizerTableImport, FailedImportKeepsTheOldTable)
{
    LocalizerData data;
    ASSERT_TRUE(data.SetTableDataWithCSV("key,type,description,English\nlanguage/enabled,,,true\nkept,,,Hello"));
    // One input for each way an import can fail: no rows, no key column, no type column. The new
    // table may replace the old one only after the import has succeeded.
    for (const char* bad : { "", "name,type\nx,y", "key,kind\nx,y" }) {
        EXPECT_FALSE(data.SetTableDataWithCSV(bad));
        ASSERT_EQ(data.Table().Terms().size(), 1u) << bad;
        EXPECT_EQ(data.Table().Terms()[0].Key(), "kept");
        EXPECT_EQ(data.Table().Languages(), Strings { "English" });
    }
}

TEST(LocalizerDataFormat, JsonRoundTripKeepsTheTableAndTheMissingTermSetting)
{
    LocalizerData data;
    ASSERT_TRUE(data.SetTableDataWithCSV("key,type,description,metadata,English,Arabic\n"
                                         "language/enabled,,,,true,true\n"
                                         "icon,Sprite,\"the \"\"icon\"\"\",[tag],Icons/En,\xD8\xB9\n"
                                         "short,,,,only"));
    data.SetMissingTermMode(Localizer::MissingTermMode::CustomString);
    data.SetMissingTermCustomString("??");
    auto copy = LocalizerData::FromJson(data.ToJson());
    ASSERT_TRUE(copy.has_value());
    // Equal JSON alone would not notice a setting that is never written, so the fields are also
    // checked one by one below.
    EXPECT_EQ(copy->ToJson(), data.ToJson());
    EXPECT_EQ(copy->GetMissingTermMode(), Localizer::MissingTermMode::CustomString);
    EXPECT_EQ(copy->GetMissingTermCustomString(), "??");
    ASSERT_EQ(copy->Table().Terms().size(), 2u);
    const auto& icon = copy->Table().Terms()[0];
    EXPECT_EQ(icon.Type(), Localizer::FieldType::Sprite);
    EXPECT_EQ(icon.Description(), "the \"icon\"");
    EXPECT_EQ(icon.Metadata(), "[tag]");
    EXPECT_EQ(icon.Values(), (Strings { "Icons/En", "\xD8\xB9" }));
    // The short row comes back with one value and is not filled up to the number of languages.
    EXPECT_EQ(copy->Table().Terms()[1].Values(), Strings { "only" });
    // Finding the key shows that lookup by key works on a table read from JSON, not just on one
    // imported from CSV.
    EXPECT_EQ(copy->Table().Find("icon").size(), 1u);
}

TEST(LocalizerDataFormat, MalformedAssetIsRefusedWithAReason)
{
    // Each text breaks the format at a different depth: no JSON at all, a wrong root, a table that
    // is no object, a term that is no object, and fields of the wrong type.
    for (const char* json : { "", "[]", "{\"_table\": []}", "{\"_table\": {\"_terms\": [1]}}",
             "{\"_table\": {\"_terms\": [{\"_key\": 5}]}}", "{\"_missingTermMode\": \"x\"}" }) {
        std::string error;
        EXPECT_FALSE(LocalizerData::FromJson(json, &error).has_value()) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

// Numbers a term table cannot hold in its fields refuse the asset rather than wrap or overflow.
TEST(LocalizerDataFormat, NumbersOutOfTheirFieldsRangeAreRefused)
{
    // Several values sit just past a limit or would wrap to a plausible number. 4294967296 is 2 to
    // the power of 32 and would become 0 in 32 bits, while 18446744073709551615 would become -1.
    // 2147483648 and -2147483649 lie one step outside a signed 32-bit integer.
    for (const char* json : { "{\"_missingTermMode\": 1e300}", "{\"_missingTermMode\": -1e300}", "{\"_missingTermMode\": 4294967296}",
             "{\"_missingTermMode\": 18446744073709551615}", "{\"_missingTermMode\": -2147483649}",
             "{\"_table\": {\"_terms\": [{\"_key\": \"a\", \"_type\": 1e19}]}}",
             "{\"_table\": {\"_terms\": [{\"_key\": \"a\", \"_type\": 2147483648}]}}" }) {
        std::string error;
        EXPECT_FALSE(LocalizerData::FromJson(json, &error).has_value()) << json;
        EXPECT_NE(error.find("out of range"), std::string::npos) << json << ": " << error;
    }
    // In range, a fraction is cut toward zero as before, and an unknown type number is kept.
    auto data = LocalizerData::FromJson("{\"_missingTermMode\": 1.75, \"_table\": {\"_terms\": [{\"_key\": \"a\", \"_type\": -7}]}}");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->GetMissingTermMode(), static_cast<Localizer::MissingTermMode>(1));
    // The CSV import turns an unknown type number into Text, but JSON keeps it. The cast to int
    // compares the raw number, since no enumerator is expected to match -7.
    EXPECT_EQ(static_cast<int>(data->Table().Terms()[0].Type()), -7);
}

} // namespace
