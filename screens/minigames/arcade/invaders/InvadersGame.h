#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyRecords.h"
#include "screens/minigames/arcade/invaders/InvadersTypes.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Invaders {

class Effect;
class Enemy;
class Player;

// One wave of the invaders game: the ship flies in, the enemies appear, play runs until every enemy
// is destroyed (the ship flies out: Success) or the last life is lost (Fail). Lives are shared by
// every wave of the screen. Everything of a wave lives in its game container, which the next wave
// or the screen's end destroys.
class InvadersGame : public AbstractBehaviour {
public:
    using State = GameState;

    // The enemies of one wave, spawned in this order.
    struct Wave {
        std::vector<EnemyBehaviour> enemies;
    };

    // The ship's horizontal bounds: it stays within XMin..XMax - 1.
    static constexpr int XMin = 6;
    static constexpr int XMax = 58;
    static constexpr glm::vec2 PLAYER_POS_IN { 32, 22 };
    static constexpr glm::vec2 PLAYER_POS_OUT { 32, 14 };
    static constexpr const char* CONTAINER_NAME = "GameContainer";

    // A position drawn on whole screen pixels (each coordinate truncated towards zero).
    static glm::vec3 PixelPosition(const glm::vec2& position);

    // Stores the device and the wave, stops every routine of the game and starts the wave.
    void SetupGame(::Device& device, Wave wave);

    void SpawnBullet(BulletType type, BulletSource source, const glm::vec3& position, const glm::vec3& direction, float unitsPerSecond);
    void SpawnEffect(EffectType type, const glm::vec3& position);
    Enemy* SpawnEnemy(const EnemyBehaviour& behaviour);
    void OnEnemyDeath(Enemy& enemy);

    ::Device* Device() const;
    State GetState() const { return _state; }
    bool DidSucceed() const { return _state == State::Success; }
    bool DidFail() const { return _state == State::Fail; }
    bool IsPaused() const { return _state != State::Playing; }
    int CurrentLives() const { return _currentLives; }
    Player* CurrentPlayer() const;
    engine::GameObject* GameContainer() const { return _gameContainer.Get(); }
    // The living enemies of the wave.
    std::vector<Enemy*> Enemies() const;

    // The template of an enemy type (the Small one, with an error, when the type has none).
    Enemy* EnemyTemplate(EnemyType type) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine GameRoutine();
    engine::Routine LoseRoutine();
    void OnPlayerHit();
    void RefreshHearts();
    void PlacePlayer(const glm::vec2& position);
    Bullet* BulletTemplate(BulletType type) const;
    Effect* EffectTemplate(EffectType type) const;

    engine::Ref<engine::GameObject> _entityContainer;
    engine::Ref<Player> _playerRef;
    engine::Ref<Enemy> _enemySmall;
    engine::Ref<Enemy> _enemyMedium;
    engine::Ref<Enemy> _enemyLarge;
    engine::Ref<Enemy> _enemyBoss1;
    engine::Ref<Enemy> _enemyBoss2;
    engine::Ref<Enemy> _enemyBoss3;
    engine::Ref<Bullet> _bulletSmall;
    engine::Ref<Bullet> _bulletBig;
    engine::Ref<Bullet> _bulletLine;
    engine::Ref<Effect> _effectSpawn;
    engine::Ref<Effect> _effectExplosionSmall;
    engine::Ref<Effect> _effectExplosionLarge;
    engine::Ref<engine::Sprite> _heartSpriteFull;
    engine::Ref<engine::Sprite> _heartSpriteEmpty;
    std::vector<engine::Ref<engine::ui::Image>> _hearts;

    engine::Ref<::Device> _device;
    State _state = State::Waiting;
    engine::Ref<engine::GameObject> _gameContainer;
    int _currentLives = 0;
    engine::Ref<Player> _player;
    std::vector<engine::Ref<Enemy>> _enemies;
    Wave _wave;
};

} // namespace Invaders
