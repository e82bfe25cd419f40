#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "screens/Forward.h"
#include "screens/minigames/arcade/invaders/InvadersTypes.h"

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Invaders {

// A bullet of one side: flies in a straight line while the game plays and goes when it leaves the
// screen or, unless authored otherwise, when it hits something.
class Bullet : public AbstractBehaviour {
public:
    using Type = BulletType;
    using Source = Invaders::BulletSource;

    static constexpr const char* NAME = "bullet";
    // Bullets drawn beyond these bounds (screen pixels) are gone.
    static constexpr int BOUND_MIN = -10;
    static constexpr int BOUND_MAX = 74;

    // Called by the game right after the copy is made: names the object "bullet" and places it.
    void Setup(InvadersGame& game, Source source, const glm::vec3& position, const glm::vec3& direction, float unitsPerSecond);
    // Destroys the bullet when it is one that goes on a hit; from then on it hits nothing more.
    void OnHitSomething();

    Invaders::BulletSource BulletSource() const { return _source; }
    // It went on a hit and is waiting for the end of the frame to be destroyed.
    bool HasHit() const { return _hasHit; }
    bool DestroyOnHit() const { return _destroyOnHit; }
    glm::vec2 Position() const { return _position; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    virtual void Move();

private:
    bool _destroyOnHit = true;
    engine::Ref<InvadersGame> _game;
    Source _source = Source::None;
    float _unitsPerSecond = 0;
    glm::vec2 _direction { 0 };
    glm::vec2 _startPosition { 0 };
    glm::vec2 _position { 0 };
    bool _hasHit = false;
};

} // namespace Invaders
