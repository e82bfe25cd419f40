#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

// The maze figure: a 2D body that tells its game the name of every object it begins to touch, and
// a square that blinks while it flashes.
class ArcadeMazeGameScreenGamePlayer : public AbstractBehaviour {
public:
    static constexpr float FLASH_INTERVAL = 0.3f;

    engine::Event<const std::string&> OnContactEnterEvent;

    bool IsFlashing() const { return _isFlashing; }
    // Flashing on toggles the square at once and then every 0.3 s; off shows it.
    void SetIsFlashing(bool flashing);
    bool IsSquareShown() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    void OnContactEnter2D(const engine::Collision2D& collision) override;
    void OnOverlapEnter2D(engine::Collider2D& other) override;

private:
    void Flash();

    engine::Ref<engine::GameObject> _quad;
    bool _isFlashing = false;
    float _previousFlashTime = 0;
};
