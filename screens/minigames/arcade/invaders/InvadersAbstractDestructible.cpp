/*
 * Turns a physics contact into a hit on the ship or an enemy. The contact handler picks out
 * bullets, HandleBullet decides whether this one counts, and the subclass's OnHit applies the
 * damage. The bullet is told of the hit before the target.
 */
#include "screens/minigames/arcade/invaders/InvadersAbstractDestructible.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "foundation/audio/AudioManager.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"

namespace Invaders {

void AbstractDestructible::PlayHitSFX() const { AudioManager::PlaySFX("game_arcade_invaders_hit"); }

void AbstractDestructible::PlayExplodeSFX() const { AudioManager::PlaySFX("game_arcade_invaders_explode"); }

void AbstractDestructible::OnContactEnter2D(const engine::Collision2D& collision)
{
    AbstractBehaviour::OnContactEnter2D(collision);
    engine::GameObject& other = collision.gameObject();
    // Bullet::Setup gives its object this name, and the comparison drops other contacts before the
    // component lookup.
    if (other.Name() != Bullet::NAME)
        return;
    if (Bullet* bullet = other.GetComponent<Bullet>())
        HandleBullet(*bullet);
}

void AbstractDestructible::HandleBullet(Bullet& bullet)
{
    // A bullet that already hit something in this step is dying and counts no more.
    if (!_canBeHit || bullet.HasHit())
        return;
    engine::Log::Info("[Bullet] '" + gameObject().Name() + "' was hit by bullet!");
    if (bullet.BulletSource() == BulletSource())
        return;
    // A bullet authored to survive hits does not mark itself here, so HasHit stays false and it
    // can go on to hit further targets.
    bullet.OnHitSomething();
    PlayHitSFX();
    OnHit();
}

} // namespace Invaders
