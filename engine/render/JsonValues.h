#pragma once

#include "engine/core/CheckedNumber.h"

// Private to the render folder: reading optional members of asset JSON without throwing on a wrong
// type; a number its field cannot hold reads as the fallback too.

#include <nlohmann/json.hpp>

#include <string>

namespace engine::json_values {

template<typename T>
T Read(const nlohmann::json& object, const char* key, T fallback)
{
    if (!object.is_object() || !object.contains(key))
        return fallback;
    const auto& value = object[key];
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() ? value.get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        return value.is_number_integer() ? JsonNumber<T>(value).value_or(fallback) : fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonNumber<T>(value).value_or(fallback);
    } else {
        return value.is_string() ? value.get<std::string>() : fallback;
    }
}

} // namespace engine::json_values
