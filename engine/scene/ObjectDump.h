#pragma once

#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace engine {

// Writes an object tree in the template format (docs/asset-formats.md): what tests compare and what
// a template file read back gives again. References into the tree are numbered; others are null.
nlohmann::ordered_json DumpObject(const GameObject& object);

} // namespace engine
