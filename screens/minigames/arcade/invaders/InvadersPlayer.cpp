/*
 * Drives the ship from frame to frame: OnFrame blinks it, ends its invulnerability and turns
 * button presses into moves and into bullets spawned by the game. OnHit starts the invulnerability
 * and raises the event through which the game counts lives. Setup has to come first, since without
 * a game OnFrame stops after the blinking.
 */
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/audio/AudioManager.h"
#include "pet/device/Device.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"
#include "screens/minigames/arcade/invaders/InvadersGame.h"

namespace Invaders {

namespace {

float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

void Player::Setup(InvadersGame& game)
{
    _game = engine::Ref(&game);
    _renderer = engine::Ref(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
}

void Player::SetIsFlashing(bool flashing)
{
    _isFlashing = flashing;
    if (flashing)
        Flash();
    else if (engine::SpriteRenderer* renderer = _renderer.Get())
        renderer->SetEnabled(true);
}

void Player::Flash()
{
    _previousFlashTime = Now();
    if (engine::SpriteRenderer* renderer = _renderer.Get())
        renderer->SetEnabled(!renderer->enabled());
}

void Player::OnFrame()
{
    AbstractDestructible::OnFrame();
    const float now = Now();
    if (_isFlashing && now - _previousFlashTime >= FLASH_INTERVAL)
        Flash();
    // The blinking above runs in any state, so it also shows in the win and lose sequences; input
    // and the end of invulnerability wait for Playing.
    InvadersGame* game = _game.Get();
    if (!game || game->GetState() != InvadersGame::State::Playing)
        return;
    // Strictly greater: after a hit at 10.0 s the ship is still protected at 11.5 s and open again
    // just after.
    if (now - _previousHitTime > INVULNERABLE_TIME) {
        SetCanBeHit(true);
        if (_isFlashing)
            SetIsFlashing(false);
    }
    const ::Device* device = game->Device();
    if (!device)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left))
        Move(-1);
    if (device->GetButtonDown(PlayerInput::Button::Right))
        Move(+1);
    if (now - _previousShootTime >= SHOOT_INTERVAL && device->GetButtonDown(PlayerInput::Button::Center))
        Shoot();
}

void Player::Move(int direction)
{
    _previousMoveTime = Now();
    const int step = direction < 0 ? -MOVE_STEP : MOVE_STEP;
    const glm::vec3 position = transform().localPosition();
    const float x = position.x + static_cast<float>(step);
    // The upper bound is exclusive: from x = 56 a step right gives 58 and is refused, as is 4 from
    // x = 6.
    if (x < InvadersGame::XMin || x >= InvadersGame::XMax)
        return;
    AudioManager::PlaySFX("game_arcade_invaders_move");
    transform().SetLocalPosition(position + glm::vec3(static_cast<float>(step), 0, 0));
}

void Player::Shoot()
{
    _previousShootTime = Now();
    if (InvadersGame* game = _game.Get())
        game->SpawnBullet(Bullet::Type::Big, Invaders::BulletSource::Player, transform().localPosition() + glm::vec3(0, 2, 0),
            glm::vec3(0, 1, 0), BULLET_SPEED);
    AudioManager::PlaySFX("game_arcade_invaders_shoot");
}

void Player::OnHit()
{
    _previousHitTime = Now();
    SetCanBeHit(false);
    SetIsFlashing(true);
    // Raised last, so handlers find the ship already invulnerable and blinking.
    OnHitEvent.Raise();
}

} // namespace Invaders
