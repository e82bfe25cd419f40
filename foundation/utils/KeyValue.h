#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

// A named number, parsed from "key:value,key:value" lists.
class KeyValue {
public:
    static constexpr char PAIR_SEPARATOR = ',';
    static constexpr char VALUE_SEPARATOR = ':';

    std::string key;
    float value = 0;

    KeyValue() = default;
    KeyValue(std::string key, float value);
    KeyValue Clone() const { return *this; }

    // The pairs of a list, in text order. Spaces and characters outside `allowedCharacters` (besides
    // the two separators) are stripped first; parts that are not "key:value" are skipped, and pairs
    // with an empty key or a value that is no number are logged and dropped.
    static std::vector<KeyValue> ListFromString(std::string_view keyValueString, std::string_view allowedCharacters);

    void Fields(engine::FieldVisitor& visitor);
};
