#pragma once

#include "engine/resources/JsonField.h"

// Private to the render folder: optional members of asset JSON through the one asset field reader,
// quietly; a value of the wrong kind, or a number its field cannot hold, reads as the fallback.

#include <nlohmann/json.hpp>

#include <string>

namespace engine::json_values {

template<typename T> T Read(const nlohmann::json& object, const char* key, T fallback)
{
    return JsonField<T>(object, key, std::move(fallback));
}

} // namespace engine::json_values
