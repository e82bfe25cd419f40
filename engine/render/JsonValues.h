#pragma once

// Private to the render folder: reading optional members of asset JSON without throwing on a wrong type.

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
        return value.is_number_integer() ? value.get<T>() : fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
        return value.is_number() ? value.get<T>() : fallback;
    } else {
        return value.is_string() ? value.get<std::string>() : fallback;
    }
}

} // namespace engine::json_values
