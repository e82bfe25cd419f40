#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine::ui {

class LayoutGroup;

// The layout groups enabled on active objects, in the order they were enabled (a destroyed one reads
// as null until the next enable or disable of any group). Polling these for changes spares a walk
// over every object of every canvas.
const std::vector<Ref<LayoutGroup>>& EnabledLayoutGroups();

} // namespace engine::ui
