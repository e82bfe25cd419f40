#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

#include <string>

namespace Invaders {

// A muzzle of an enemy, placed on a child of its template; attacks choose muzzles by `name`.
class EnemyAttackOrigin : public engine::Component {
public:
    std::string name;

    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("name", name); }
};

} // namespace Invaders
