#pragma once

#include "engine/core/Component.h"

namespace Invaders {

// Marks a point of an enemy where effects may appear; authored, read by nothing yet.
class EnemyEffectOrigin : public engine::Component { };

} // namespace Invaders
