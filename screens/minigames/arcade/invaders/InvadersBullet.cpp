/*
 * Moves one bullet from its setup to its end. Setup fixes side, start, direction and speed, and
 * each frame of play advances the position and redraws it. It is destroyed by a hit reported
 * through OnHitSomething or by leaving the bounds. Outside the playing state it hangs still.
 */
#include "screens/minigames/arcade/invaders/InvadersBullet.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/minigames/arcade/invaders/InvadersGame.h"

#include <cmath>

namespace Invaders {

void Bullet::Setup(InvadersGame& game, Source source, const glm::vec3& position, const glm::vec3& direction, float unitsPerSecond)
{
    gameObject().SetName(NAME);
    _game = engine::Ref(&game);
    _source = source;
    _startPosition = glm::vec2(position);
    _position = _startPosition;
    _direction = glm::vec2(direction);
    _unitsPerSecond = unitsPerSecond;
    transform().SetLocalPosition(InvadersGame::PixelPosition(_position));
}

void Bullet::OnHitSomething()
{
    if (!_destroyOnHit)
        return;
    _hasHit = true;
    engine::Destroy(gameObject());
}

void Bullet::OnFrame()
{
    AbstractBehaviour::OnFrame();
    InvadersGame* game = _game.Get();
    if (!game || game->GetState() != InvadersGame::State::Playing || _hasHit)
        return;
    Move();
}

void Bullet::Move()
{
    // The direction is not normalised, so its length scales the speed. The step is added to the
    // exact position, not the drawn one, so nothing that PixelPosition changes builds up over
    // frames. With direction (0, -1) and speed 30, a frame of 0.1 s moves it 3 down.
    _position += _direction * _unitsPerSecond * engine::Time::DeltaTime();
    const glm::vec3 drawn = InvadersGame::PixelPosition(_position);
    transform().SetLocalPosition(drawn);
    if (drawn.y > BOUND_MAX || drawn.x > BOUND_MAX || drawn.y < BOUND_MIN || drawn.x < BOUND_MIN)
        engine::Destroy(gameObject());
}

void Bullet::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_destroyOnHit", _destroyOnHit);
}

} // namespace Invaders
