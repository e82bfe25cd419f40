/*
 * Follows the language choice between the preference store, the device language and Localizer. The
 * saved record holds a language name, which is looked up among the table's columns to get the
 * current index; a name that matches no column gives the first language. LocalizerCore::Initialize
 * consults the device language only while no record exists, and the first lookup creates one. The
 * last part checks how SystemLanguage turns the POSIX locale variables into a language name.
 */
#include "LocalisationFixture.h"

#include "localisation/LocalizerCore.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

using Brackle::Localisation::LocalizerCore;
using Brackle::Localisation::LocalizerUserData;
using Brackle::Localisation::SystemLanguage;
using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::json;

namespace {

// The language columns give the indices used throughout: English 0, French 1, Chinese (Simplified)
// 2, Arabic 3.
constexpr const char* TERMS = "key,type,description,English,French,Chinese (Simplified),Arabic\n"
                              "language/enabled,,,true,true,true,true\n"
                              "menu/title,,,Title,Titre,\xE6\xA0\x87\xE9\xA2\x98,\xD8\xB9\xD9\x86\xD9\x88\xD8\xA7\xD9\x86\n";

class LanguageChoice : public LocalisationFixture {
protected:
    void SetUp() override
    {
        // The base set-up installs an empty table, so it has to run before LoadCsv puts the real
        // one in its place.
        LocalisationFixture::SetUp();
        LoadCsv(TERMS);
        // Both handlers read the store while the event is being raised. An entry such as
        // "internal:French" therefore proves that the choice was saved before the listeners heard
        // of it, and the order of entries shows who was called first.
        Localizer::OnLanguageChangedInternalEvent += [this] { _raised.push_back("internal:" + SavedLanguage().value_or("?")); };
        Localizer::OnLanguageChangedEvent += [this] { _raised.push_back("public:" + SavedLanguage().value_or("?")); };
    }

    std::optional<Json> SavedRecord()
    {
        // Reads the store directly and not through LocalizerUserData, so looking at the record
        // here cannot create it.
        auto text = Preferences().GetString(LocalizerUserData::DATA_KEY);
        if (!text)
            return std::nullopt;
        return Json::parse(*text);
    }

    // Nullopt means that no record exists, while an empty string means a record in which no
    // language has been chosen. Several tests depend on the difference.
    std::optional<std::string> SavedLanguage()
    {
        auto record = SavedRecord();
        if (!record)
            return std::nullopt;
        return (*record)["_language"].get<std::string>();
    }

    // What a new run of the game sees: the same store, nothing in memory.
    void Restart() { LocalizerUserData::ReleaseInstance(); }

    std::vector<std::string> _raised;
};

TEST_F(LanguageChoice, FirstLookupCreatesAndSavesTheDefaultRecord)
{
    EXPECT_FALSE(LocalizerUserData::DoesDataExist());
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Title");
    ASSERT_TRUE(LocalizerUserData::DoesDataExist());
    EXPECT_EQ(*SavedRecord(), Json::parse(R"({"_language": "", "_languageIndex": -1})"));
    EXPECT_GE(Preferences().SaveCount(), 1);
    // The saved name is empty, so the index falls back to 0, yet CurrentLanguageName returns the
    // saved name and not "English".
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 0);
    EXPECT_EQ(Localizer::CurrentLanguageName(), "");
}

TEST_F(LanguageChoice, SettingALanguageSavesItThenNotifiesInternalListenersFirst)
{
    LogCapture log;
    int savesBefore = Preferences().SaveCount();
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Info, "[Localizer] Setting language to 'French'"));
    // The index stays -1 although language 1 was chosen: the name alone carries the choice, so
    // reordering the table's columns cannot change the player's language.
    EXPECT_EQ(*SavedRecord(), Json::parse(R"({"_language": "French", "_languageIndex": -1})"));
    EXPECT_GT(Preferences().SaveCount(), savesBefore);
    EXPECT_EQ(_raised, (std::vector<std::string> { "internal:French", "public:French" }));
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 1);
    EXPECT_EQ(Localizer::CurrentLanguageName(), "French");
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Titre");

    Localizer::SetLanguage(3);
    EXPECT_EQ(Localizer::CurrentLanguageName(), "Arabic");
}

TEST_F(LanguageChoice, IndexOutsideTheLanguagesKeepsTheCurrentLanguage)
{
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    // Choosing language 2 raised both events, and they must not count against the refused calls
    // below.
    _raised.clear();
    // Valid indices run from 0 to 3, so 4 is the first one past the end.
    for (int index : { -1, 4, 99 }) {
        LogCapture log;
        EXPECT_FALSE(Localizer::TrySetLanguage(index));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localizer] Language index " + std::to_string(index)));
        EXPECT_EQ(Localizer::CurrentLanguageIndex(), 2);
        EXPECT_EQ(SavedLanguage(), "Chinese (Simplified)");
    }
    EXPECT_TRUE(_raised.empty());
}

TEST_F(LanguageChoice, SavedChoiceIsReadByNameIgnoringTheSavedIndex)
{
    // The saved index 0 would mean English, but the name finds Arabic at 3. The match ignores
    // case, and the name comes back as it was saved, in lower case.
    Preferences().SetString(LocalizerUserData::DATA_KEY, R"({"_language": "arabic", "_languageIndex": 0})");
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 3);
    EXPECT_EQ(Localizer::CurrentLanguageName(), "arabic");
}

TEST_F(LanguageChoice, UnknownSavedNameFallsBackToTheFirstLanguage)
{
    Preferences().SetString(LocalizerUserData::DATA_KEY, R"({"_language": "Klingon", "_languageIndex": -1})");
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 0);
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Title");
}

TEST_F(LanguageChoice, UnreadableRecordIsLoggedAndReset)
{
    // Text that is no JSON, an array, a language that is not a string, and a bare JSON string: the
    // last three parse but do not have the form of a record.
    for (const char* record : { "not json", "[]", "{\"_language\": 5}", "\"French\"" }) {
        // Each text must be read afresh. Without dropping the record in memory, the one reset in
        // the previous round would answer and the new text would go unread.
        Restart();
        Preferences().SetString(LocalizerUserData::DATA_KEY, record);
        LogCapture log;
        EXPECT_EQ(Localizer::CurrentLanguageIndex(), 0) << record;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localizer] The saved language choice could not be read")) << record;
        EXPECT_EQ(*SavedRecord(), Json::parse(R"({"_language": "", "_languageIndex": -1})")) << record;
    }
}

TEST_F(LanguageChoice, RecordStoredAsANumberIsUnreadableToo)
{
    // The key exists but holds no string. SavedLanguage reads a string, so its empty result below
    // also shows that the number was replaced by a fresh record.
    Preferences().SetInt(LocalizerUserData::DATA_KEY, 3);
    LogCapture log;
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(SavedLanguage(), "");
}

struct DeviceCase {
    const char* device;
    // Nullopt when no column matches the device, in which case no record may be written either.
    std::optional<std::string> chosen;
};

// LanguageChoice already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SystemLanguageChoice : public LanguageChoice, public ::testing::WithParamInterface<DeviceCase> { };

TEST_P(SystemLanguageChoice, MatchesTheTableLanguage)
{
    SystemLanguage::SetOverride(GetParam().device);
    EXPECT_EQ(Localizer::TrySetLanguageToSystemLanguage(), GetParam().chosen.has_value());
    // Compares optionals: for an unmatched device this demands that no record exists at all, not
    // merely one with an empty name.
    EXPECT_EQ(SavedLanguage(), GetParam().chosen);
    if (!GetParam().chosen) {
        EXPECT_TRUE(_raised.empty());
    }
}

// The match ignores case, and all three Chinese device names lead to the table's one Chinese
// column. GoogleTest does not accept an empty test name, so the empty device is listed as
// "Unknown".
INSTANTIATE_TEST_SUITE_P(Devices, SystemLanguageChoice,
    ::testing::Values(DeviceCase { "French", "French" }, DeviceCase { "ARABIC", "Arabic" },
        DeviceCase { "ChineseSimplified", "Chinese (Simplified)" }, DeviceCase { "ChineseTraditional", "Chinese (Simplified)" },
        DeviceCase { "Chinese", "Chinese (Simplified)" }, DeviceCase { "German", std::nullopt }, DeviceCase { "", std::nullopt }),
    [](const auto& info) { return info.param.device[0] ? std::string(info.param.device) : std::string("Unknown"); });

TEST_F(LanguageChoice, FirstStartPicksTheDeviceLanguage)
{
    SystemLanguage::SetOverride("Arabic");
    LocalizerCore::Initialize();
    EXPECT_EQ(SavedLanguage(), "Arabic");
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 3);
}

TEST_F(LanguageChoice, LaterStartsKeepTheSavedChoice)
{
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    Restart();
    // The device now differs from the saved choice, so consulting it again would show up as
    // Arabic.
    SystemLanguage::SetOverride("Arabic");
    LocalizerCore::Initialize();
    EXPECT_EQ(SavedLanguage(), "French");
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 1);
}

TEST_F(LanguageChoice, UnmatchedDeviceLanguageSavesNothingUntilTheFirstLookup)
{
    SystemLanguage::SetOverride("German");
    LocalizerCore::Initialize();
    EXPECT_FALSE(LocalizerUserData::DoesDataExist());
    // The lookup writes the default record with an empty name. From then on a record exists, which
    // is why the French device at the next start changes nothing and the index stays 0.
    EXPECT_EQ(Localizer::GetTerm("menu/title"), "Title");
    EXPECT_TRUE(LocalizerUserData::DoesDataExist());

    // Next start: the record exists, so the device language is not consulted again.
    Restart();
    SystemLanguage::SetOverride("French");
    LocalizerCore::Initialize();
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 0);
    EXPECT_EQ(SavedLanguage(), "");
}

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> { };

TEST_P(LocaleNames, MapToTheEnglishLanguageName) { EXPECT_EQ(SystemLanguage::FromLocale(GetParam().locale), GetParam().language); }

// The language code counts without regard to case, and the encoding and modifier are dropped:
// EN_GB.utf8 gives English. Chinese is split by region or script, CN and SG being simplified and
// TW, HK and Hant traditional, while a bare zh stays "Chinese". C, POSIX and unknown codes give an
// empty name.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleNames,
    ::testing::Values(LocaleCase { "fr_FR.UTF-8", "French" }, LocaleCase { "en_US", "English" }, LocaleCase { "EN_GB.utf8", "English" },
        LocaleCase { "ar_EG.UTF-8", "Arabic" }, LocaleCase { "de", "German" }, LocaleCase { "pt_BR.UTF-8", "Portuguese" },
        LocaleCase { "nb_NO.UTF-8", "Norwegian" }, LocaleCase { "sr_RS@latin", "Serbian" },
        LocaleCase { "zh_CN.UTF-8", "ChineseSimplified" }, LocaleCase { "zh_SG", "ChineseSimplified" },
        LocaleCase { "zh_TW.UTF-8", "ChineseTraditional" }, LocaleCase { "zh_HK.Big5-HKSCS", "ChineseTraditional" },
        LocaleCase { "zh-Hant-TW", "ChineseTraditional" }, LocaleCase { "zh", "Chinese" }, LocaleCase { "C", "" },
        LocaleCase { "POSIX", "" }, LocaleCase { "C.UTF-8", "" }, LocaleCase { "", "" }, LocaleCase { "xx_YY", "" }));

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
protected:
    // TearDown pairs these names with _saved by position, so both loops must walk the same array
    // in the same order.
    static constexpr const char* VARIABLES[] = { "LC_ALL", "LC_MESSAGES", "LANG" };

    void SetUp() override
    {
        for (const char* variable : VARIABLES) {
            const char* value = std::getenv(variable);
            // The value is copied before the variable is removed, since the pointer from getenv
            // need not stay valid after that. Nullopt records that the variable was not set, which
            // differs from set but empty.
            _saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(variable);
        }
    }

    void TearDown() override
    {
        for (std::size_t i = 0; i < _saved.size(); ++i) {
            if (_saved[i])
                ::setenv(VARIABLES[i], _saved[i]->c_str(), 1);
            else
                ::unsetenv(VARIABLES[i]);
        }
        // The override is kept by SystemLanguage and not by this fixture, so it would outlive the
        // test that set it.
        SystemLanguage::SetOverride(std::nullopt);
    }

    std::vector<std::optional<std::string>> _saved;
};

// LC_ALL goes before LC_MESSAGES and that before LANG, with an empty variable treated as unset.
// With LANG=fr_FR, LC_MESSAGES=de_DE and an empty LC_ALL the German locale is found; once LC_ALL
// holds ar_EG, that one wins.
TEST_F(LocaleEnvironment, FollowsThePosixPrecedence)
{
    EXPECT_EQ(SystemLanguage::LocaleFromEnvironment(), "");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::LocaleFromEnvironment(), "fr_FR.UTF-8");
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LC_ALL", "", 1);
    EXPECT_EQ(SystemLanguage::LocaleFromEnvironment(), "de_DE.UTF-8");
    ::setenv("LC_ALL", "ar_EG.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::LocaleFromEnvironment(), "ar_EG.UTF-8");
    EXPECT_EQ(SystemLanguage::Name(), "Arabic");
}

TEST_F(LocaleEnvironment, OverrideWinsOverTheEnvironment)
{
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    SystemLanguage::SetOverride("Arabic");
    EXPECT_EQ(SystemLanguage::Name(), "Arabic");
    // Nullopt lifts the override and lets the environment answer again. An empty string would
    // instead stay in force as a device without a known language.
    SystemLanguage::SetOverride(std::nullopt);
    EXPECT_EQ(SystemLanguage::Name(), "French");
}

} // namespace
