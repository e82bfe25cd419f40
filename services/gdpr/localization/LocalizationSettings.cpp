/*
 * Gives the consent popup its texts in the player's language. Awake loads the CSV and ReadCsv
 * splits it into headers and rows; SetLanguage then picks a column and copies it into a map from
 * id to text, which Get and SetLabel read. Loading alone leaves that map untouched, so SetLanguage
 * must follow each load before any text is asked for. The code requested and the column actually
 * found are kept apart: the first selects the font, the second the reading direction.
 */
#include "services/gdpr/localization/LocalizationSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/text/Text.h"
#include "services/gdpr/localization/CsvFileReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace Vantry::Gdpr::Localization {

namespace {

// Only a starting reservation; longer tables still grow past it.
constexpr std::size_t INITIAL_CAPACITY = 50;

std::string WithoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

} // namespace

// CurrentTranslatedLanguage is left out because UpdateCurrentTranslations derives it from the
// chosen column.
void LocalizationSettings::Fields(engine::FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("LocalizationCsv", LocalizationCsv);
    visitor.Field("FontOverrides", FontOverrides);
    visitor.Field("CurrentLanguageCode", CurrentLanguageCode);
}

void LocalizationSettings::Awake()
{
    _headers.reserve(INITIAL_CAPACITY);
    _rows.reserve(INITIAL_CAPACITY);
    if (LocalizationCsv.empty())
        return;
    if (std::optional<std::string> text = engine::Resources::LoadText(LocalizationCsv))
        ReadCsv(*text);
    else
        engine::Log::Error("[GdprLocalization] The popup's text table \"" + LocalizationCsv + "\" was not found");
}

void LocalizationSettings::ReadCsv(const std::string& text)
{
    std::istringstream stream(text);
    // Skipping empty lines also keeps a blank first line from being taken as the header row.
    CsvFileReader reader(stream, EmptyLineBehavior::Ignore);
    _headers.clear();
    _rows.clear();
    // The header must be read first, since ReadAll takes whatever rows remain.
    reader.ReadRow(_headers);
    reader.ReadAll(_rows);
}

std::string LocalizationSettings::GetSystemRegionCode()
{
    // The POSIX locale names the language, region and encoding: "fr_CA.UTF-8@euro".
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the next one is tried; LC_ALL
        // comes first because it overrides the others under POSIX.
        if (!value || !*value)
            continue;
        std::string locale(value);
        // Cuts at the first dot or at sign, so "fr_CA.UTF-8@euro" becomes "fr_CA". "C.UTF-8"
        // becomes "C", which names no language and so gives "en".
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX")
            return "en";
        return locale;
    }
    return "en";
}

std::string LocalizationSettings::GetSystemLanguageCode()
{
    std::string region = GetSystemRegionCode();
    // Keeps what stands before the first separator: "fr_CA" gives "fr", and "en", having none,
    // comes back whole.
    return region.substr(0, region.find_first_of("_-"));
}

void LocalizationSettings::SetLanguage(const std::string& languageCode)
{
    // The code is stored as given, underscore included; the column search changes only its own
    // copy.
    CurrentLanguageCode = languageCode.empty() ? GetSystemRegionCode() : languageCode;
    UpdateCurrentTranslations(FindIndexOfClosestLanguageMatch(CurrentLanguageCode));
}

// Tries the full tag, then the tag without its last part. "pt_BR" becomes "pt-BR" and looks for
// "[pt-BR]", then "[pt]". Only one part is dropped, so "zh-Hant-TW" tries "[zh-Hant]" but not
// "[zh]".
int LocalizationSettings::FindIndexOfClosestLanguageMatch(std::string code) const
{
    std::replace(code.begin(), code.end(), '_', '-');
    auto find = [this](const std::string& tag) -> int {
        for (std::size_t i = 0; i < _headers.size(); ++i)
            if (_headers[i].find("[" + tag + "]") != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    if (int index = find(code); index >= 0)
        return index;
    if (std::size_t last = code.rfind('-'); last != std::string::npos && last > 0)
        if (int index = find(code.substr(0, last)); index >= 0)
            return index;
    engine::Log::Info("[GdprLocalization] Locale header [" + code + "] not found in translations file. Fallback to first language.");
    // Column 0 holds the ids, so 1 is the first language.
    return 1;
}

void LocalizationSettings::UpdateCurrentTranslations(int column)
{
    _currentTranslations.clear();
    auto index = static_cast<std::size_t>(column);
    // A table without that column leaves the name empty, which IsRightToLeft reads as left to
    // right.
    CurrentTranslatedLanguage = index < _headers.size() ? _headers[index] : std::string();
    for (const auto& row : _rows) {
        // Rows without an id cannot be looked up and are skipped. For a repeated id the first row
        // wins, because emplace does not replace an entry.
        if (row.empty() || row[0].empty())
            continue;
        // A row short of the column gives its id no text rather than reading past it.
        _currentTranslations.emplace(row[0], index < row.size() ? row[index] : std::string());
    }
}

std::string LocalizationSettings::Get(const std::string& id) const
{
    // An id whose text is empty is still found and returns "" without an error; only an unknown id
    // is logged.
    if (auto found = _currentTranslations.find(id); found != _currentTranslations.end())
        return found->second;
    engine::Log::Error("[GdprLocalization] Failed to get translations for id (" + id + "), CurrentLocale (" + CurrentLanguageCode + ")");
    return {};
}

// The result points into FontOverrides and is valid only while that list is unchanged. Codes are
// compared exactly, so an entry must spell its code as CurrentLanguageCode holds it, including
// case and separator.
const FontOverride* LocalizationSettings::GetFontOverride() const
{
    for (const FontOverride& entry : FontOverrides) {
        std::string codes = WithoutSpaces(entry.LanguageCode);
        std::size_t start = 0;
        // Walks the comma-separated codes: "ar, fa" loses its space, then yields "ar" from
        // position 0 and "fa" from position 3. The loop leaves after the last code, when no comma
        // is found.
        while (start <= codes.size()) {
            std::size_t comma = codes.find(',', start);
            std::string code = codes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (code == CurrentLanguageCode)
                return &entry;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return nullptr;
}

// Judges the column in use and not the language asked for, so when a missing Arabic column falls
// back to an English one, the text is still laid out left to right.
bool LocalizationSettings::IsRightToLeft() const
{
    // The column's header ends with its language tag in brackets: "[ar]", "[fa-IR]".
    const std::size_t open = CurrentTranslatedLanguage.rfind('[');
    if (open == std::string::npos)
        return false;
    std::string language = CurrentTranslatedLanguage.substr(open + 1);
    // For "[fa-IR]" the text after the bracket is "fa-IR]", and cutting at the first separator or
    // closing bracket leaves "fa".
    language = language.substr(0, language.find_first_of("-_]"));
    // Taking unsigned char matters because std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language == "ar" || language == "he" || language == "fa" || language == "ur";
}

void LocalizationSettings::SetLabel(engine::ui::Text* label, const std::string& id) const
{
    if (!label)
        return;
    label->SetDirection(IsRightToLeft() ? engine::ui::TextDirection::RightToLeft : engine::ui::TextDirection::LeftToRight);
    label->SetText(Get(id));
    // Without an override the label keeps the font it already has.
    if (const FontOverride* font = GetFontOverride())
        label->SetFontPath(font->Font);
}

} // namespace Vantry::Gdpr::Localization
