/*
 * Closes an enemy's points into a loop and samples it by fraction, and passes the fields of an
 * attack to a visitor by name.
 */
#include "screens/minigames/arcade/invaders/InvadersEnemyRecords.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "foundation/math/MathUtils.h"

#include <cmath>

namespace Invaders {

EnemyMovement::EnemyMovement(float startValue, float traversalTime, bool isReversed, std::vector<glm::vec2> path)
    : _startValue(startValue)
    , _traversalTime(traversalTime)
    , _isReversed(isReversed)
    , _path(std::move(path))
{
    // front() needs a point, so an empty path stays empty; points A, B become A, B, A.
    if (!_path.empty())
        _path.push_back(_path.front());
}

float EnemyMovement::DistancePerSecond() const { return 1.0f / _traversalTime; }

float EnemyMovement::DistancePerFrame() const { return engine::Time::DeltaTime() / _traversalTime; }

glm::vec2 EnemyMovement::Evaluate(float t) const
{
    if (_path.empty())
        return glm::vec2(0);
    // Whole loops drop out before the flip: t = 1.25 gives 1 - 0.25 = 0.75. A forward t is passed
    // on unwrapped.
    if (_isReversed)
        t = 1.0f - std::fmod(t, 1.0f);
    return MathUtils::GetPointAlongPath(_path, t);
}

void EnemyAttack::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("name", name);
    visitor.Field("bulletType", bulletType);
    visitor.Field("shotCount", shotCount);
    visitor.Field("shotDelay", shotDelay);
    visitor.Field("bulletSpeedInUnitsPerSecond", bulletSpeedInUnitsPerSecond);
    visitor.Field("bulletOrigins", bulletOrigins);
}

} // namespace Invaders
