/*
 * Checks the localisation table that ships with the game, not a made-up one. One test re-imports
 * the authored CSV and compares the result with the committed JSON; the others query the static
 * Localizer, whose table the fixture reloads before each test. Language indices 0, 1 and 2 stand
 * for English, French and Arabic throughout, an order that one of the tests pins.
 */
#include "LocalisationFixture.h"

#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"
#include "localisation/RightToLeftUtility.h"

#include <fstream>
#include <iterator>

using Brackle::Localisation::LocalizerData;
using Brackle::Localisation::RightToLeftUtility;
using engine::Utf8;

namespace {

// A missing resource records a non-fatal failure and yields an empty string, because GoogleTest's
// ASSERT macros cannot be used in a function that returns a value.
std::string ReadResource(std::string_view path, std::string_view extension)
{
    auto file = engine::Resources::Locate(path, { extension });
    EXPECT_TRUE(file.has_value()) << path << extension;
    if (!file)
        return {};
    // Binary mode keeps line endings untouched, which the exact comparison with the serialised
    // table depends on.
    std::ifstream stream(*file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class PackagedTerms : public LocalisationFixture {
protected:
    void SetUp() override
    {
        LocalisationFixture::SetUp();
        // The game's own table, read from the assets as the game reads it.
        Localizer::SetData(nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the table
        // without checking it again.
        ASSERT_NE(Localizer::Data(), nullptr);
    }
};

TEST_F(PackagedTerms, CommittedTableIsAFreshImportOfTheAuthoredCsv)
{
    std::string committed = ReadResource("localizer_data", ".json");
    auto data = LocalizerData::FromJson(committed);
    ASSERT_TRUE(data.has_value());
    // The CSV is imported over the parsed committed table, so a changed term, or merely different
    // formatting or order in the JSON, fails the comparison below.
    ASSERT_TRUE(data->SetTableDataWithCSV(ReadResource("Localisation/terms", ".csv")));
    EXPECT_EQ(data->ToJson(), committed) << "run the localisation_import tool (build target localisation_data)";
}

TEST_F(PackagedTerms, EveryGameTermHasATextInEveryLanguage)
{
    const auto languages = Localizer::GetLanguageNames();
    ASSERT_EQ(languages, (std::vector<std::string> { "English", "French", "Arabic" }));
    for (const char* key : { "language/name", "language/direction", "reminder/optional/title", "reminder/optional/message",
             "reminder/inactive user/title", "reminder/inactive user/message" }) {
        for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
            std::string value = Localizer::GetTermWithLanguageIndex(key, language);
            EXPECT_NE(value, Localizer::DEFAULT_MISSING_TERM_STRING) << key << " in " << languages[language];
        }
        EXPECT_EQ(Localizer::GetTermType(key), Localizer::FieldType::Text) << key;
    }
    for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
        // A translation that loses the {X} placeholder would leave nothing to substitute.
        EXPECT_NE(Localizer::GetTermWithLanguageIndex("reminder/optional/message", language).find("{X}"), std::string::npos)
            << languages[language];
    }
}

TEST_F(PackagedTerms, ArabicIsTheOneRightToLeftLanguage)
{
    EXPECT_EQ(Localizer::GetLanguageDirection(0), Localizer::Direction::LeftToRight);
    EXPECT_EQ(Localizer::GetLanguageDirection(1), Localizer::Direction::LeftToRight);
    EXPECT_EQ(Localizer::GetLanguageDirection(2), Localizer::Direction::RightToLeft);
    // The literal is split after \xA7 because a hex escape takes every hex digit that follows, and
    // the "a" of "ais" is one.
    EXPECT_EQ(Localizer::GetNativeLanguageNames(),
        (std::vector<std::string> { "English",
            "Fran\xC3\xA7"
            "ais",
            "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9" }));
}

TEST_F(PackagedTerms, SwitchingToArabicGivesShapedRightToLeftText)
{
    // GetTerm below reads the current language; without this switch, Latin texts would pass the
    // letter check trivially.
    ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex("Arabic")));
    EXPECT_EQ(Localizer::GetLanguageDirection(), Localizer::Direction::RightToLeft);
    int shapedTexts = 0;
    for (const std::string& key : Localizer::GetAllTermKeys()) {
        if (key.starts_with("language/") || Localizer::GetTermType(key) != Localizer::FieldType::Text)
            continue;
        ++shapedTexts;
        std::string text = Localizer::GetTerm(key);
        std::u32string shaped = Utf8::Decode(RightToLeftUtility::Fix(text));
        // Shaping leaves no joining letter of the basic Arabic block: every one became a presentation
        // form. The lone hamza joins nothing and stays as it is.
        for (char32_t codePoint : shaped) {
            // For example, a beh left as U+0628 fails, while its isolated form U+FE8F passes.
            EXPECT_FALSE(codePoint > 0x0621 && codePoint <= 0x064A) << key << " keeps U+" << std::hex << static_cast<unsigned>(codePoint);
            EXPECT_NE(codePoint, Utf8::REPLACEMENT_CHARACTER) << key;
        }
        EXPECT_FALSE(shaped.empty()) << key;
    }
    // Guards against a loop that skipped nearly everything and so proved nothing.
    EXPECT_GT(shapedTexts, 200);
}

} // namespace
