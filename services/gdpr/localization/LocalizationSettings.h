#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Forward.h"
#include "services/gdpr/localization/FontOverride.h"

#include <map>
#include <string>
#include <vector>

namespace Vantry::Gdpr::Localization {

// The consent popup's own small text table: a CSV whose first row names the language columns (a
// language tag in square brackets, "[pt-BR]" or "[pt]") and whose other rows give each id its texts.
// It does not use the game's term table.
class LocalizationSettings : public engine::Component {
public:
    // The packaged CSV text resource (read when the component is created).
    std::string LocalizationCsv;
    std::vector<FontOverride> FontOverrides;
    std::string CurrentLanguageCode;
    std::string CurrentTranslatedLanguage;

    void Fields(engine::FieldVisitor& visitor) override;

    // Null or empty: the system's language identifier. Rebuilds the translations.
    void SetLanguage(const std::string& languageCode);
    // The current translation; "" with a logged error for a missing id.
    std::string Get(const std::string& id) const;
    // The first override listing CurrentLanguageCode, or null.
    const FontOverride* GetFontOverride() const;
    // Whether the current column's language reads right to left (Arabic, Hebrew, Persian, Urdu).
    bool IsRightToLeft() const;
    // Shows the id's translation on the label, laid out in its language's direction.
    void SetLabel(engine::ui::Text* label, const std::string& id) const;

    // The platform locale's identifier ("fr_CA") and its plain language ("fr").
    static std::string GetSystemRegionCode();
    static std::string GetSystemLanguageCode();

    // The column index of the closest language, counting the id column as 0; 1 when none matches.
    int FindIndexOfClosestLanguageMatch(std::string code) const;

    // Reads the table from CSV text: the header row, then the data rows (empty lines skipped).
    void ReadCsv(const std::string& text);

    const std::vector<std::string>& Headers() const { return _headers; }

protected:
    void Awake() override;

private:
    void UpdateCurrentTranslations(int column);

    std::vector<std::string> _headers;
    std::vector<std::vector<std::string>> _rows;
    std::map<std::string, std::string> _currentTranslations;
};

} // namespace Vantry::Gdpr::Localization
