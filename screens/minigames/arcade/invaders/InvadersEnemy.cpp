/*
 * Drives one enemy from its setup to its death. Setup copies the behaviour, collects the muzzles
 * and checks the pattern. The first frame of play starts AttackRoutine, which steps through the
 * pattern and hands each attack to RunAttack, while movement runs in the frame update beside it.
 * Both hold while the game is not playing. Bullets reach OnHit through the base class, and the
 * last one spawns the effect, raises the death event and destroys the object.
 */
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/minigames/arcade/invaders/InvadersAttackPattern.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyAttackOrigin.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyEffectOrigin.h"
#include "screens/minigames/arcade/invaders/InvadersGame.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Invaders {

void Enemy::Setup(InvadersGame& game, const Behaviour& enemyBehaviour)
{
    gameObject().SetName(NAME);
    _game = engine::Ref(&game);
    _behaviour = enemyBehaviour;
    _healthRemaining = _healthMax;
    const glm::vec2 start = enemyBehaviour.movement.Evaluate(enemyBehaviour.movement.StartPathValue());
    transform().SetLocalPosition(glm::vec3(start, 0));
    _movementValue = enemyBehaviour.movement.StartPathValue();
    // The lists are emptied first so that a second Setup does not enter the same muzzles twice,
    // which would double the bullets.
    _attackOrigins.clear();
    for (EnemyAttackOrigin* origin : gameObject().GetComponentsInChildren<EnemyAttackOrigin>(true))
        _attackOrigins.emplace_back(origin);
    _effectOrigins.clear();
    for (EnemyEffectOrigin* origin : gameObject().GetComponentsInChildren<EnemyEffectOrigin>(true))
        _effectOrigins.emplace_back(origin);
    _pattern = AttackPattern::Clean(enemyBehaviour.attackPattern);
    if (auto problem = AttackPattern::Check(_pattern, static_cast<int>(_attacks.size()))) {
        engine::Log::Error("[Enemy] Attack pattern \"" + enemyBehaviour.attackPattern + "\" of Enemy.Type."
            + EnumName(enemyBehaviour.enemyType) + " refused: it " + *problem + "; the enemy does not fire");
        // An empty pattern is the sign for AttackRoutine to stop at once; the enemy still moves
        // and can be hit.
        _pattern.clear();
    }
}

glm::vec3 Enemy::Center() const { return transform().localPosition() + glm::vec3(_center, 0); }

std::vector<std::string> Enemy::AttackOriginNames() const
{
    std::vector<std::string> names;
    // The children are searched directly, not through _attackOrigins, so this also works on a
    // template that never went through Setup.
    for (EnemyAttackOrigin* origin : gameObject().GetComponentsInChildren<EnemyAttackOrigin>(true))
        names.push_back(origin->name);
    return names;
}

bool Enemy::IsPlaying() const
{
    const InvadersGame* game = _game.Get();
    return game && game->GetState() == InvadersGame::State::Playing;
}

void Enemy::OnFrame()
{
    AbstractDestructible::OnFrame();
    if (!IsPlaying())
        return;
    if (!_hasStarted)
        StartRoutine(AttackRoutine());
    HandleMovement();
}

void Enemy::HandleMovement()
{
    // The value is the fraction of the loop flown, kept below 1. With a traversal time of 10, a
    // frame of 0.1 s adds 0.01, and 0.995 wraps to 0.005.
    _movementValue = std::fmod(_movementValue + engine::Time::DeltaTime() / _behaviour.movement.TraversalTime(), 1.0f);
    const glm::vec2 position = _behaviour.movement.Evaluate(_movementValue);
    transform().SetLocalPosition(InvadersGame::PixelPosition(position));
}

void Enemy::OnHit()
{
    // Two bullets in one step: the second finds it already dying.
    if (_isDead)
        return;
    _healthRemaining -= 1;
    if (_healthRemaining > 0)
        return;
    // The flag and SetCanBeHit come before the effect and the event, so nothing they set off can
    // make this enemy die twice. Destroy comes last because the listeners receive a reference to
    // this enemy. With a _healthMax of 3, the first two hits return above and the third gets here.
    _isDead = true;
    SetCanBeHit(false);
    if (InvadersGame* game = _game.Get())
        game->SpawnEffect(_deathEffect, Center());
    OnDeathEvent.Raise(*this);
    PlayExplodeSFX();
    engine::Destroy(gameObject());
}

engine::Routine Enemy::AttackRoutine()
{
    // Set before the empty-pattern exit, otherwise OnFrame would start the routine again on each
    // frame.
    _hasStarted = true;
    const std::string pattern = _pattern;
    if (pattern.empty())
        co_return;
    const int length = static_cast<int>(pattern.size());
    const int attackCount = static_cast<int>(_attacks.size());
    // The random start is drawn once and only shifts the phase: "W0W1" started at index 3 plays 1,
    // W, 0, W and then repeats.
    const int start = _behaviour.randomizeStartPattern ? AttackPattern::RandomStart(pattern) : 0;
    int index = start;
    std::uint64_t cycleFrame = engine::Time::FrameCount();
    for (;;) {
        // Play may stop between two characters, so the next one is held until the game is playing
        // again.
        co_await engine::WaitWhile { [this] { return !IsPlaying(); } };
        const char character = pattern[static_cast<std::size_t>(index)];
        if (float seconds = AttackPattern::WaitOf(character); seconds > 0)
            co_await WaitForSeconds(seconds);
        else if (int attack = AttackPattern::AttackOf(character, attackCount); attack >= 0)
            co_await RunAttack(attack);
        index = (index + 1) % length;
        if (index == start) {
            // Every loop takes at least a frame, whatever the attacks' own timing.
            if (engine::Time::FrameCount() == cycleFrame)
                co_await engine::WaitFrame {};
            cycleFrame = engine::Time::FrameCount();
        }
    }
}

engine::Routine Enemy::RunAttack(int index)
{
    const Attack attack = _attacks[static_cast<std::size_t>(index)];
    std::vector<std::string> names;
    // The names are split at commas and not trimmed, so "left, right" looks for " right" with its
    // space and misses a muzzle called "right". An empty text yields no names and fires nothing.
    std::stringstream origins(attack.bulletOrigins);
    for (std::string part; std::getline(origins, part, ',');)
        names.push_back(part);
    // Each volley fires one bullet from every named muzzle. With 3 shots and a delay of 0.2,
    // volleys leave at 0, 0.2 and 0.4 s. There is no delay after the last, so the pattern's own
    // waits set the pause that follows. A count of 0 fires nothing.
    for (int volley = 0; volley < attack.shotCount; ++volley) {
        co_await engine::WaitWhile { [this] { return !IsPlaying(); } };
        InvadersGame* game = _game.Get();
        for (const auto& originRef : _attackOrigins) {
            EnemyAttackOrigin* origin = originRef.Get();
            if (!origin || !game || std::find(names.begin(), names.end(), origin->name) == names.end())
                continue;
            // Adding the two local positions gives the muzzle's place only when it is a direct
            // child of an enemy that is neither rotated nor scaled.
            game->SpawnBullet(attack.bulletType, Invaders::BulletSource::Enemy,
                transform().localPosition() + origin->transform().localPosition(), glm::vec3(0, -1, 0), attack.bulletSpeedInUnitsPerSecond);
        }
        co_await engine::WaitWhile { [this] { return !IsPlaying(); } };
        if (volley < attack.shotCount - 1)
            co_await WaitForSeconds(attack.shotDelay);
        co_await engine::WaitWhile { [this] { return !IsPlaying(); } };
    }
}

void Enemy::Fields(engine::FieldVisitor& visitor)
{
    AbstractDestructible::Fields(visitor);
    visitor.Field("_healthMax", _healthMax);
    visitor.Field("_center", _center);
    visitor.Field("_deathEffect", _deathEffect);
    visitor.Field("_attacks", _attacks);
}

} // namespace Invaders
