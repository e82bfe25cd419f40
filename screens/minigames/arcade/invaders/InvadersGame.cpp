/*
 * Runs a wave as a coroutine: SetupGame stores the wave and starts GameRoutine, which makes a
 * fresh container, flies the ship in, spawns the enemies and waits until none is left. Events
 * report back to it: OnPlayerHit takes a life and may put LoseRoutine in its place, while
 * OnEnemyDeath shortens the list that the wait polls. `_state` tells the outside how far the wave
 * is, and the ship takes input only while it is Playing. Lives are set in OnCreated and not by
 * SetupGame, so they carry over from wave to wave.
 */
#include "screens/minigames/arcade/invaders/InvadersGame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/TransformExtensions.h"
#include "pet/device/Device.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"
#include "screens/minigames/arcade/invaders/InvadersEffect.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Invaders {

glm::vec3 InvadersGame::PixelPosition(const glm::vec2& position) { return glm::vec3(std::trunc(position.x), std::trunc(position.y), 0); }

void InvadersGame::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (engine::GameObject* entities = _entityContainer.Get())
        entities->SetActive(false);
    // One less than the hearts, because heart i is lit while lives >= i: three hearts start at 2,
    // and the third hit brings -1, which loses.
    _currentLives = static_cast<int>(_hearts.size()) - 1;
}

void InvadersGame::SetupGame(::Device& device, Wave wave)
{
    _device = engine::Ref(&device);
    _wave = std::move(wave);
    // Ends a GameRoutine or LoseRoutine left from the wave before, or two routines would move the
    // ship and write `_state` at once.
    StopAllRoutines();
    StartRoutine(GameRoutine());
}

::Device* InvadersGame::Device() const { return _device.Get(); }

Player* InvadersGame::CurrentPlayer() const { return _player.Get(); }

std::vector<Enemy*> InvadersGame::Enemies() const
{
    // Entries whose Ref gives null are skipped, so they cannot hold up GameRoutine's wait for an
    // empty list.
    std::vector<Enemy*> living;
    for (const auto& enemy : _enemies)
        if (Enemy* alive = enemy.Get())
            living.push_back(alive);
    return living;
}

void InvadersGame::PlacePlayer(const glm::vec2& position)
{
    if (Player* player = _player.Get())
        player->transform().SetLocalPosition(PixelPosition(position));
}

engine::Routine InvadersGame::GameRoutine()
{
    _state = State::Waiting;
    if (engine::GameObject* previous = _gameContainer.Get())
        engine::Destroy(*previous);
    engine::GameObject& container = engine::GameObject::Create(CONTAINER_NAME, transform());
    container.SetLayer(gameObject().layer());
    TransformExtensions::ResetLocalTransforms(container.transform());
    TransformExtensions::AddLocalPosition(container.transform(), 0, 0, 10);
    _gameContainer = engine::Ref(&container);
    if (engine::GameObject* entities = _entityContainer.Get())
        entities->SetActive(false);
    RefreshHearts();

    // Cleared first, so that a missing ship template leaves no Ref to the previous wave's ship.
    _player = nullptr;
    if (const Player* shipTemplate = _playerRef.Get()) {
        Player& player = engine::Instantiate(*shipTemplate, &container.transform());
        player.OnHitEvent.Join(engine::Handler<>::Bound(*this, [this] { OnPlayerHit(); }));
        player.Setup(*this);
        _player = engine::Ref(&player);
    }

    PlacePlayer(PLAYER_POS_OUT);
    // The tween's value mixes the two points: at 0.3 y is 14 + 0.3 * 8 = 16.4, which PlacePlayer
    // cuts to 16, so the ship moves in whole pixels.
    co_await TweenValue(
        0, 1, 2, Easing::Type::Linear, [this](float value) { PlacePlayer(glm::mix(PLAYER_POS_OUT, PLAYER_POS_IN, value)); });
    co_await WaitForSeconds(1);

    // The enemies of the last wave must not count in the wait below.
    _enemies.clear();
    for (const EnemyBehaviour& behaviour : _wave.enemies) {
        SpawnEnemy(behaviour);
        co_await WaitForSeconds(0.5f);
    }
    co_await WaitForSeconds(1);
    // Until here the state was Waiting and the ship ignored its buttons: with four enemies that
    // lasts 4 * 0.5 + 1 = 3 s from the first spawn.
    _state = State::Playing;

    // Polls the list that OnEnemyDeath shortens. If no enemy could be spawned, the list is already
    // empty and the wave goes on to the win.
    co_await engine::WaitUntil { [this] { return Enemies().empty(); } };

    // OnPlayerHit does not look at `_state`, so bullets still in flight are removed before the win
    // sequence instead of being left to cost a life.
    for (Bullet* bullet : container.GetComponentsInChildren<Bullet>())
        engine::Destroy(bullet->gameObject());
    _state = State::Waiting;
    co_await WaitForSeconds(1);

    AudioManager::PlaySFX("game_arcade_invaders_win");
    if (Player* player = _player.Get())
        player->SetIsFlashing(true);
    co_await WaitForSeconds(2);

    // The ship leaves from where the player last steered it: from (40, 22) it flies to (40, 70).
    // The fixed point only stands in when there is no ship.
    glm::vec2 end = PLAYER_POS_IN;
    if (Player* player = _player.Get()) {
        player->SetIsFlashing(false);
        end = glm::vec2(player->transform().localPosition());
    }
    const glm::vec2 away = end + glm::vec2(0, 48);
    co_await TweenValue(0, 1, 3, Easing::Type::Linear, [this, end, away](float value) { PlacePlayer(glm::mix(end, away, value)); });
    _state = State::Success;
}

void InvadersGame::OnPlayerHit()
{
    _currentLives -= 1;
    RefreshHearts();
    // Zero lives still play on; only a hit below zero loses. GameRoutine has to stop first, or its
    // wait for the last enemy could later write Success over the Fail.
    if (_currentLives < 0) {
        StopAllRoutines();
        StartRoutine(LoseRoutine());
    }
}

engine::Routine InvadersGame::LoseRoutine()
{
    // Leaving Playing also keeps Player::OnFrame from ending the invulnerability of the last hit,
    // so the ship goes on blinking past its 1.5 s until it explodes.
    _state = State::Waiting;
    if (Player* player = _player.Get())
        player->SetIsFlashing(true);
    co_await WaitForSeconds(1.8f);
    glm::vec3 position = glm::vec3(PLAYER_POS_IN, 0);
    if (Player* player = _player.Get()) {
        // Read before the ship is destroyed, since the explosion appears where it stood.
        position = player->transform().localPosition();
        engine::Destroy(player->gameObject());
        _player = nullptr;
    }
    SpawnEffect(EffectType::Explosion_Small, position);
    AudioManager::PlaySFX("game_arcade_invaders_explode");
    co_await WaitForSeconds(1.5f);
    AudioManager::PlaySFX("game_arcade_invaders_lose");
    co_await WaitForSeconds(2);
    _state = State::Fail;
}

void InvadersGame::RefreshHearts()
{
    // With lives at 1, hearts 0 and 1 are full and heart 2 is empty. The cast keeps the comparison
    // signed: against an unsigned index, -1 would turn into a huge number and light every heart.
    for (std::size_t i = 0; i < _hearts.size(); ++i)
        if (engine::ui::Image* heart = _hearts[i].Get())
            heart->SetSprite(_currentLives >= static_cast<int>(i) ? _heartSpriteFull.Get() : _heartSpriteEmpty.Get());
}

// Types other than Small fall back to the Small bullet with an error when they have no template.
// Small itself is returned unchecked, so the result can be null and SpawnBullet tests it.
Bullet* InvadersGame::BulletTemplate(BulletType type) const
{
    switch (type) {
    case BulletType::Small: return _bulletSmall.Get();
    case BulletType::Big:
        if (_bulletBig)
            return _bulletBig.Get();
        break;
    case BulletType::Line:
        if (_bulletLine)
            return _bulletLine.Get();
        break;
    default: break;
    }
    engine::Log::Error("[ArcadeInvadersGameScreenGame] Bullet Type." + EnumName(type) + " has not been configured!");
    return _bulletSmall.Get();
}

Effect* InvadersGame::EffectTemplate(EffectType type) const
{
    Effect* found = nullptr;
    switch (type) {
    case EffectType::Spawn: found = _effectSpawn.Get(); break;
    case EffectType::Explosion_Large: found = _effectExplosionLarge.Get(); break;
    case EffectType::Explosion_Small: found = _effectExplosionSmall.Get(); break;
    default: break;
    }
    // An unset Spawn effect passes through the error as well and then comes back as null, so
    // callers have to test the result.
    if (found)
        return found;
    engine::Log::Error("[ArcadeInvadersGameScreenGame] Effect Type." + EnumName(type) + " has not been configured!");
    return _effectSpawn.Get();
}

Enemy* InvadersGame::EnemyTemplate(EnemyType type) const
{
    Enemy* found = nullptr;
    switch (type) {
    case EnemyType::Small: found = _enemySmall.Get(); break;
    case EnemyType::Medium: found = _enemyMedium.Get(); break;
    case EnemyType::Large: found = _enemyLarge.Get(); break;
    case EnemyType::Boss_A: found = _enemyBoss1.Get(); break;
    case EnemyType::Boss_B: found = _enemyBoss2.Get(); break;
    case EnemyType::Boss_C: found = _enemyBoss3.Get(); break;
    }
    // `found` is null both for an unset template and for a number outside the listed types; both
    // end at the Small enemy, which may itself be null.
    if (found)
        return found;
    engine::Log::Error("[ArcadeInvadersGameScreenGame] Enemy Type." + EnumName(type) + " has not been configured!");
    return _enemySmall.Get();
}

void InvadersGame::SpawnBullet(
    BulletType type, BulletSource source, const glm::vec3& position, const glm::vec3& direction, float unitsPerSecond)
{
    engine::GameObject* container = _gameContainer.Get();
    const Bullet* original = BulletTemplate(type);
    // There is no container before the first wave has started, and the template can be null even
    // after the fallback; the shot is then dropped.
    if (!container || !original)
        return;
    Bullet& bullet = engine::Instantiate(*original, &container->transform());
    bullet.Setup(*this, source, position, direction, unitsPerSecond);
}

void InvadersGame::SpawnEffect(EffectType type, const glm::vec3& position)
{
    engine::GameObject* container = _gameContainer.Get();
    const Effect* original = EffectTemplate(type);
    if (!container || !original)
        return;
    Effect& effect = engine::Instantiate(*original, &container->transform());
    effect.Setup(*this, position);
}

Enemy* InvadersGame::SpawnEnemy(const EnemyBehaviour& behaviour)
{
    engine::GameObject* container = _gameContainer.Get();
    const Enemy* original = EnemyTemplate(behaviour.enemyType);
    if (!container || !original)
        return nullptr;
    Enemy& enemy = engine::Instantiate(*original, &container->transform());
    enemy.Setup(*this, behaviour);
    // This handler is what takes the enemy off `_enemies` when it dies; without it GameRoutine
    // could go on waiting for an enemy already beaten.
    enemy.OnDeathEvent.Join(engine::Handler<Enemy&>::Bound(*this, [this](Enemy& dead) { OnEnemyDeath(dead); }));
    _enemies.emplace_back(&enemy);
    SpawnEffect(EffectType::Spawn, enemy.Center());
    AudioManager::PlaySFX("game_arcade_invaders_spawn");
    return &enemy;
}

void InvadersGame::OnEnemyDeath(Enemy& enemy)
{
    // Compares addresses, so only this enemy's entry goes. Entries that are already null do not
    // match and stay, which is harmless because Enemies() skips them.
    std::erase_if(_enemies, [&enemy](const engine::Ref<Enemy>& listed) { return listed.Get() == &enemy; });
}

void InvadersGame::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_entityContainer", _entityContainer);
    visitor.Field("_playerRef", _playerRef);
    visitor.Field("_enemySmall", _enemySmall);
    visitor.Field("_enemyMedium", _enemyMedium);
    visitor.Field("_enemyLarge", _enemyLarge);
    visitor.Field("_enemyBoss1", _enemyBoss1);
    visitor.Field("_enemyBoss2", _enemyBoss2);
    visitor.Field("_enemyBoss3", _enemyBoss3);
    visitor.Field("_bulletSmall", _bulletSmall);
    visitor.Field("_bulletBig", _bulletBig);
    visitor.Field("_bulletLine", _bulletLine);
    visitor.Field("_effectSpawn", _effectSpawn);
    visitor.Field("_effectExplosionSmall", _effectExplosionSmall);
    visitor.Field("_effectExplosionLarge", _effectExplosionLarge);
    engine::VisitAsset(visitor, "_heartSpriteFull", _heartSpriteFull);
    engine::VisitAsset(visitor, "_heartSpriteEmpty", _heartSpriteEmpty);
    // Order and number both matter: the last heart empties first, and the count sets the starting
    // lives.
    visitor.Field("_hearts", _hearts);
}

} // namespace Invaders
