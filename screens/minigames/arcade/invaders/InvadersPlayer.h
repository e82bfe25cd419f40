#pragma once

#include "screens/Forward.h"
#include "screens/minigames/arcade/invaders/InvadersAbstractDestructible.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

namespace Invaders {

// The ship: Left and Right move it two pixels within the game's bounds, a press of Center fires
// (at most one shot every 0.3 s). A hit ship blinks and cannot be hit again for 1.5 s.
class Player : public AbstractDestructible {
public:
    static constexpr int MOVE_STEP = 2;
    static constexpr float FLASH_INTERVAL = 0.3f;
    static constexpr float SHOOT_INTERVAL = 0.3f;
    static constexpr float INVULNERABLE_TIME = 1.5f;
    static constexpr float BULLET_SPEED = 20;

    engine::Event<> OnHitEvent;

    void Setup(InvadersGame& game);

    bool IsFlashing() const { return _isFlashing; }
    // Flashing on toggles the display at once and then every 0.3 s; off shows it.
    void SetIsFlashing(bool flashing);

    Invaders::BulletSource BulletSource() const override { return Invaders::BulletSource::Player; }
    void OnHit() override;

protected:
    void OnFrame() override;

private:
    void Move(int direction);
    void Shoot();
    void Flash();

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<InvadersGame> _game;
    bool _isFlashing = false;
    float _previousFlashTime = 0;
    float _previousMoveTime = 0;
    float _previousShootTime = 0;
    float _previousHitTime = 0;
};

} // namespace Invaders
