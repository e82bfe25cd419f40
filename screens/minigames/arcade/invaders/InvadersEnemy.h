#pragma once

#include "screens/Forward.h"
#include "screens/minigames/arcade/invaders/InvadersAbstractDestructible.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyRecords.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Invaders {

class EnemyAttackOrigin;
class EnemyEffectOrigin;

// A shooting, moving target. While its game plays it flies its loop and runs its attack pattern;
// `_healthMax` player bullets destroy it.
class Enemy : public AbstractDestructible {
public:
    using Type = EnemyType;
    using Movement = EnemyMovement;
    using Behaviour = EnemyBehaviour;
    using Attack = EnemyAttack;

    static constexpr const char* NAME = "enemy";

    // Raised with the enemy just before it is destroyed.
    engine::Event<Enemy&> OnDeathEvent;

    // Called by the game right after the copy is made. A pattern that cannot run on this enemy's
    // attacks is refused with an error and the enemy fires nothing.
    void Setup(InvadersGame& game, const Behaviour& enemyBehaviour);

    // The point where its effects appear: its local position plus the authored centre offset.
    glm::vec3 Center() const;
    int HealthRemaining() const { return _healthRemaining; }
    int HealthMax() const { return _healthMax; }
    const std::vector<Attack>& Attacks() const { return _attacks; }
    const Behaviour& GetBehaviour() const { return _behaviour; }
    // The muzzle names of this template's children, in the order they are found.
    std::vector<std::string> AttackOriginNames() const;
    bool HasStarted() const { return _hasStarted; }

    Invaders::BulletSource BulletSource() const override { return Invaders::BulletSource::Enemy; }
    void OnHit() override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    virtual void HandleMovement();

private:
    engine::Routine AttackRoutine();
    engine::Routine RunAttack(int index);
    bool IsPlaying() const;

    int _healthMax = 1;
    glm::vec2 _center { 0 };
    EffectType _deathEffect = EffectType::Explosion_Small;
    std::vector<Attack> _attacks;

    engine::Ref<InvadersGame> _game;
    Behaviour _behaviour;
    std::vector<engine::Ref<EnemyAttackOrigin>> _attackOrigins;
    std::vector<engine::Ref<EnemyEffectOrigin>> _effectOrigins;
    std::string _pattern;
    int _healthRemaining = 0;
    float _movementValue = 0;
    bool _hasStarted = false;
    bool _isDead = false;
};

} // namespace Invaders
