#pragma once

#include "localisation/LocalizerProcessor.h"

#include "engine/ui/Forward.h"

#include <string>
#include <vector>

namespace Brackle::Localisation {

// Fills the object's dropdown with the table's languages (each in its own name, or in English) or
// with the values of a list of terms. A language list selects the current language and, picked,
// changes it. It does not use its key.
class LocalizerListProcessor final : public LocalizerProcessor {
public:
    LocalizerListProcessor();

    bool ShowKeyField() const override { return false; }
    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::List; }

    Localizer::ListMode ListMode() const { return _listMode; }
    void SetListMode(Localizer::ListMode mode) { _listMode = mode; }
    bool SetLanguageOnSelect() const { return _setLanguageOnSelect; }
    void SetSetLanguageOnSelect(bool set) { _setLanguageOnSelect = set; }
    const std::vector<std::string>& CustomValues() const { return _customValues; }
    void SetCustomValues(std::vector<std::string> keys) { _customValues = std::move(keys); }

    // The dropdown's pick: makes that language current.
    void OnDropdownValueChanged(int index);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    std::string_view Name() const override { return "LocalizerListProcessor"; }

private:
    void Fill(engine::ui::Dropdown& dropdown);

    Localizer::ListMode _listMode = Localizer::ListMode::CustomValues;
    bool _setLanguageOnSelect = true;
    std::vector<std::string> _customValues;
};

} // namespace Brackle::Localisation
