#pragma once

#include "FuzzCheck.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerData.h"

#include <algorithm>
#include <cstddef>
#include <string>

// What holds for any term table the game accepted: its packaged form reads back as the same table,
// and every lookup of its terms, languages and references stays in bounds.
inline void CheckTermTable(const Brackle::Localisation::LocalizerData& data)
{
    using Brackle::Localisation::LocalizerData;
    const std::string packaged = data.ToJson();
    std::string error;
    auto again = LocalizerData::FromJson(packaged, &error);
    FuzzCheck(again.has_value(), "the packaged form of a table reads back");
    FuzzCheck(again->ToJson() == packaged, "the packaged form reads back as the same table");

    const int languages = static_cast<int>(data.GetLanguageNames().size());
    data.GetNativeLanguageNames();
    const auto& terms = data.Table().Terms();
    // A bounded sample keeps each input fast; the table's own order decides which terms.
    const std::size_t sampled = std::min<std::size_t>(terms.size(), 32);
    for (std::size_t i = 0; i < sampled; ++i) {
        const std::string& key = terms[i].Key();
        FuzzCheck(data.DoesTermExist(key) || key != Brackle::Localisation::InvariantText::ToLower(key), "a stored lower-case key is found");
        data.GetTermType(key);
        data.GetTermMetadata(key);
        data.DoesGroupExist(key);
        for (int language = -1; language <= languages; ++language) {
            const std::string value = data.GetTermWithLanguageIndex(key, language);
            data.ProcessReplacements(value, language);
            data.GetLanguageDirection(language);
        }
    }
    for (const auto& name : data.GetLanguageNames())
        FuzzCheck(data.GetLanguageIndex(name) >= 0 && data.GetLanguageIndex(name) < languages, "a language is found by its name");
}
