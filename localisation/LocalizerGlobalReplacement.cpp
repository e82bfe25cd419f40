/*
 * Keeps one shared list of search texts, each tied to the enabled component that claimed it first,
 * and carries out the substitution for a single component. OnEnable adds to the list, OnDisable
 * takes out the component's own entry, and Replacers prunes it before handing it out. Apply works
 * from the component's own fields and never consults the list.
 */
#include "localisation/LocalizerGlobalReplacement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerData.h"

#include <algorithm>

namespace Brackle::Localisation {

namespace {

std::vector<LocalizerGlobalReplacement::Registration>& Registry()
{
    static engine::RunLocal<std::vector<LocalizerGlobalReplacement::Registration>> registry;
    return *registry;
}

} // namespace

void LocalizerGlobalReplacement::SetLocalizedTermKey(std::string key)
{
    _localizedTermKey = std::move(key);
    _mode = ReplacementMode::LocalizedTerm;
}

void LocalizerGlobalReplacement::SetCustomStringValue(std::string value)
{
    _customStringValue = std::move(value);
    _mode = ReplacementMode::CustomStringValue;
}

const std::vector<LocalizerGlobalReplacement::Registration>& LocalizerGlobalReplacement::Replacers()
{
    auto& registry = Registry();
    // A Ref whose component is gone tests false, so its entry is dropped before a caller sees it.
    // The reference returned is the live list, which a replacement being enabled or disabled
    // alters.
    std::erase_if(registry, [](const Registration& entry) { return !entry.replacement; });
    return registry;
}

void LocalizerGlobalReplacement::Apply(std::string& text, const LocalizerData& data, int languageIndex) const
{
    if (_searchTerm.empty())
        return;
    switch (_mode) {
    case ReplacementMode::LocalizedTerm:
        // The term is looked up only when the search text occurs, so other texts cost one search.
        if (text.find(_searchTerm) != std::string::npos)
            InvariantText::ReplaceAll(text, _searchTerm, data.GetTermWithLanguageIndex(_localizedTermKey, languageIndex));
        return;
    case ReplacementMode::CustomStringValue: InvariantText::ReplaceAll(text, _searchTerm, _customStringValue); return;
    }
    // Both cases return, so this is reached only with a mode outside them, such as 2.
    engine::Log::Error("[LocalizerReplacer] ReplacementMode." + std::to_string(static_cast<int>(_mode)) + " has not been configured");
}

void LocalizerGlobalReplacement::OnEnable()
{
    // An empty search text would match everywhere; it is never registered.
    if (_searchTerm.empty()) {
        engine::Log::Warning("[LocalizerReplacer] Replacement without a search text is ignored", this);
        return;
    }
    auto& registry = Registry();
    // An entry whose component is gone does not count as taken, so its search text can be claimed
    // before Replacers prunes it.
    bool taken = std::any_of(
        registry.begin(), registry.end(), [&](const Registration& entry) { return entry.searchTerm == _searchTerm && entry.replacement; });
    if (!taken)
        registry.push_back({ _searchTerm, engine::Ref<LocalizerGlobalReplacement>(this) });
}

void LocalizerGlobalReplacement::OnDisable()
{
    // The component is compared too: if A holds "X" and B was turned away with the same text,
    // disabling B must leave A's entry in place.
    std::erase_if(
        Registry(), [this](const Registration& entry) { return entry.searchTerm == _searchTerm && entry.replacement.Get() == this; });
}

void LocalizerGlobalReplacement::Fields(engine::FieldVisitor& visitor)
{
    engine::Component::Fields(visitor);
    visitor.Field("_searchTerm", _searchTerm);
    visitor.Field("_localizedTermKey", _localizedTermKey);
    visitor.Field("_customStringValue", _customStringValue);
    visitor.Field("_mode", _mode);
}

} // namespace Brackle::Localisation
