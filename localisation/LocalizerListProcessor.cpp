#include "localisation/LocalizerListProcessor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Dropdown.h"
#include "localisation/RightToLeftUtility.h"

namespace Brackle::Localisation {

LocalizerListProcessor::LocalizerListProcessor()
{
    AddProcessorMethod<engine::ui::Dropdown>([this](Localizer&, engine::ui::Dropdown& dropdown) { Fill(dropdown); });
}

void LocalizerListProcessor::Fill(engine::ui::Dropdown& dropdown)
{
    if (_listMode == Localizer::ListMode::LanguageNames || _listMode == Localizer::ListMode::LanguageNamesEnglish) {
        dropdown.ClearOptions();
        std::vector<std::string> options;
        if (_listMode == Localizer::ListMode::LanguageNamesEnglish) {
            options = Localizer::GetLanguageNames();
        } else {
            options = Localizer::GetNativeLanguageNames();
            for (std::size_t index = 0; index < options.size(); ++index) {
                if (Localizer::GetLanguageDirection(static_cast<int>(index)) == Localizer::Direction::RightToLeft)
                    options[index] = RightToLeftUtility::Fix(options[index], false, false);
            }
        }
        dropdown.AddOptions(options);
        // Selected before the listener is added, so filling the list never changes the language.
        dropdown.SetValueWithoutNotify(Localizer::CurrentLanguageIndex());
        if (_setLanguageOnSelect) {
            dropdown.onValueChanged.Clear();
            dropdown.onValueChanged.Join({ [this](int index) { OnDropdownValueChanged(index); } });
        }
        return;
    }

    int selected = dropdown.value();
    dropdown.ClearOptions();
    bool rightToLeft = Localizer::GetLanguageDirection() == Localizer::Direction::RightToLeft;
    std::vector<std::string> options;
    options.reserve(_customValues.size());
    for (const auto& key : _customValues) {
        std::string value = Localizer::GetTerm(key);
        options.push_back(rightToLeft ? RightToLeftUtility::Fix(value, false, false) : std::move(value));
    }
    dropdown.AddOptions(options);
    dropdown.SetValueWithoutNotify(selected);
}

void LocalizerListProcessor::OnDropdownValueChanged(int index) { Localizer::TrySetLanguage(index); }

void LocalizerListProcessor::Fields(engine::FieldVisitor& visitor)
{
    LocalizerProcessor::Fields(visitor);
    visitor.Field("_listMode", _listMode);
    visitor.Field("_setLanguageOnSelect", _setLanguageOnSelect);
    visitor.Field("_customValues", _customValues);
}

} // namespace Brackle::Localisation
