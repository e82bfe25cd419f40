/*
 * Rebuilds the dropdown's options on each execution, from the language names or from the terms in
 * _customValues. Row order carries meaning: a language's row is its index, so a picked row goes
 * straight to TrySetLanguage. The two branches also differ in what they select: a language list
 * shows the current language, while a term list keeps the row already chosen.
 */
#include "localisation/LocalizerListProcessor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Dropdown.h"

namespace Brackle::Localisation {

LocalizerListProcessor::LocalizerListProcessor()
{
    AddProcessorMethod<engine::ui::Dropdown>([this](Localizer&, engine::ui::Dropdown& dropdown) { Fill(dropdown); });
}

void LocalizerListProcessor::Fill(engine::ui::Dropdown& dropdown)
{
    // Options stay in reading order, each in its language's direction: a language's own name in that
    // language's, a term in the current language's.
    std::vector<engine::ui::Dropdown::OptionData> options;
    if (_listMode == Localizer::ListMode::LanguageNames || _listMode == Localizer::ListMode::LanguageNamesEnglish) {
        dropdown.ClearOptions();
        const bool english = _listMode == Localizer::ListMode::LanguageNamesEnglish;
        const std::vector<std::string> names = english ? Localizer::GetLanguageNames() : Localizer::GetNativeLanguageNames();
        for (std::size_t index = 0; index < names.size(); ++index) {
            // English names read left to right even where the language itself does not.
            const auto direction = english ? engine::ui::TextDirection::LeftToRight : Localizer::GetTextDirection(static_cast<int>(index));
            options.push_back({ names[index], {}, direction });
        }
        dropdown.AddOptions(options);
        // Selected before the listener is added, so filling the list never changes the language.
        dropdown.SetValueWithoutNotify(Localizer::CurrentLanguageIndex());
        if (_setLanguageOnSelect) {
            // Fill runs again on every execution; without the clear, three fills would leave three
            // listeners, each setting the language on one pick.
            dropdown.onValueChanged.Clear();
            dropdown.onValueChanged.Join({ [this](int index) { OnDropdownValueChanged(index); } });
        }
        return;
    }

    // Taken before the options are cleared and put back after they are refilled, so row 2 stays
    // chosen when its text changes language.
    int selected = dropdown.value();
    dropdown.ClearOptions();
    const engine::ui::TextDirection direction = Localizer::GetTextDirection();
    options.reserve(_customValues.size());
    for (const auto& key : _customValues)
        options.push_back({ Localizer::GetTerm(key), {}, direction });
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
