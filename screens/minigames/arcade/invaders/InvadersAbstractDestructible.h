#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "screens/Forward.h"
#include "screens/minigames/arcade/invaders/InvadersTypes.h"

namespace Invaders {

// Anything a bullet can hit: the ship and the enemies. A bullet of the other side that touches it
// is used up and hits it; a bullet of its own side passes through.
class AbstractDestructible : public AbstractBehaviour {
public:
    bool CanBeHit() const { return _canBeHit; }
    // The side this object's own bullets come from.
    virtual Invaders::BulletSource BulletSource() const = 0;
    // A bullet of the other side has hit it.
    virtual void OnHit() = 0;

    void PlayHitSFX() const;
    void PlayExplodeSFX() const;

    // What a touching bullet does to this object: nothing unless it can be hit; a bullet of the other
    // side that has not hit anything yet is used up and hits it.
    void HandleBullet(Bullet& bullet);

protected:
    void SetCanBeHit(bool canBeHit) { _canBeHit = canBeHit; }
    void OnContactEnter2D(const engine::Collision2D& collision) override;

private:
    bool _canBeHit = true;
};

} // namespace Invaders
