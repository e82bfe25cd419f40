#pragma once

#include "screens/minigames/arcade/invaders/InvadersTypes.h"

#include "engine/core/Forward.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Invaders {

// Where an enemy flies: a closed loop through `path` (the given points and the first point again,
// so a two-point path runs there and back), one loop per `traversalTime` seconds, starting at
// `startValue` (0..1 of the loop's length), backwards when reversed.
class EnemyMovement {
public:
    EnemyMovement() = default;
    EnemyMovement(float startValue, float traversalTime, bool isReversed, std::vector<glm::vec2> path);

    float StartPathValue() const { return _startValue; }
    float TraversalTime() const { return _traversalTime; }
    bool IsReversed() const { return _isReversed; }
    // The closed loop, its first point repeated at the end.
    const std::vector<glm::vec2>& Path() const { return _path; }
    glm::vec2 StartPosition() const { return Evaluate(_startValue); }
    float DistancePerSecond() const;
    // This frame's share of one loop.
    float DistancePerFrame() const;

    // The point at fraction t of the loop (for a reversed movement at 1 - (t mod 1)).
    glm::vec2 Evaluate(float t) const;

private:
    float _startValue = 0;
    float _traversalTime = 1;
    bool _isReversed = false;
    std::vector<glm::vec2> _path;
};

// One enemy of a wave: its type, its flight and its attack pattern.
struct EnemyBehaviour {
    EnemyBehaviour() = default;
    EnemyBehaviour(EnemyType enemyType, EnemyMovement movement, std::string attackPattern, bool randomizeStartPattern)
        : enemyType(enemyType)
        , movement(std::move(movement))
        , attackPattern(std::move(attackPattern))
        , randomizeStartPattern(randomizeStartPattern)
    {
    }

    EnemyType enemyType = EnemyType::Small;
    EnemyMovement movement;
    std::string attackPattern;
    bool randomizeStartPattern = false;
};

// One attack of an enemy template: `shotCount` volleys `shotDelay` seconds apart, each a bullet from
// every muzzle named in the comma-separated `bulletOrigins`.
struct EnemyAttack {
    std::string name = "NAME";
    BulletType bulletType = BulletType::Small;
    int shotCount = 1;
    float shotDelay = 0;
    float bulletSpeedInUnitsPerSecond = 20;
    std::string bulletOrigins;

    void Fields(engine::FieldVisitor& visitor);
};

} // namespace Invaders
