#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "localisation/Forward.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {

// While its object is enabled, every localised text of the game has its search text replaced by a
// term's value or by a fixed text. The first enabled replacement of a search text wins.
class LocalizerGlobalReplacement : public engine::Component {
public:
    enum class ReplacementMode : int {
        LocalizedTerm = 0,
        CustomStringValue = 1,
    };

    struct Registration {
        std::string searchTerm;
        engine::Ref<LocalizerGlobalReplacement> replacement;
    };

    ReplacementMode Mode() const { return _mode; }
    void SetMode(ReplacementMode mode) { _mode = mode; }
    const std::string& SearchTerm() const { return _searchTerm; }
    void SetSearchTerm(std::string searchTerm) { _searchTerm = std::move(searchTerm); }
    const std::string& LocalizedTermKey() const { return _localizedTermKey; }
    // Also switches the mode to LocalizedTerm.
    void SetLocalizedTermKey(std::string key);
    const std::string& CustomStringValue() const { return _customStringValue; }
    // Also switches the mode to CustomStringValue.
    void SetCustomStringValue(std::string value);

    // The registered replacements in registration order (destroyed ones drop out).
    static const std::vector<Registration>& Replacers();

    // Replaces this replacement's search text in `text` with its value in the language of `data`; an
    // empty search text or an unconfigured mode (logged) leaves the text alone.
    void Apply(std::string& text, const LocalizerData& data, int languageIndex) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _searchTerm;
    std::string _localizedTermKey;
    std::string _customStringValue;
    ReplacementMode _mode = ReplacementMode::LocalizedTerm;
};

} // namespace Brackle::Localisation
