/*
 * Turns physics contacts into a name event for the game and blinks the figure's square. Solid
 * contacts and overlaps raise the same event, so a listener knows the touched object's name but
 * not the kind of touch. The blinking runs from the frame update and the time of the last toggle.
 */
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGamePlayer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace {

float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

// Switching on again while already flashing toggles the square once more and restarts the
// interval. Switching off activates the square, so it can't stay hidden mid-blink.
void ArcadeMazeGameScreenGamePlayer::SetIsFlashing(bool flashing)
{
    _isFlashing = flashing;
    if (flashing)
        Flash();
    else if (engine::GameObject* quad = _quad.Get())
        quad->SetActive(true);
}

bool ArcadeMazeGameScreenGamePlayer::IsSquareShown() const
{
    const engine::GameObject* quad = _quad.Get();
    return quad && quad->activeSelf();
}

void ArcadeMazeGameScreenGamePlayer::Flash()
{
    _previousFlashTime = Now();
    if (engine::GameObject* quad = _quad.Get())
        quad->SetActive(!quad->activeSelf());
}

void ArcadeMazeGameScreenGamePlayer::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_isFlashing && Now() - _previousFlashTime >= FLASH_INTERVAL)
        Flash();
}

void ArcadeMazeGameScreenGamePlayer::OnContactEnter2D(const engine::Collision2D& collision)
{
    AbstractBehaviour::OnContactEnter2D(collision);
    OnContactEnterEvent.Raise(collision.gameObject().Name());
}

void ArcadeMazeGameScreenGamePlayer::OnOverlapEnter2D(engine::Collider2D& other)
{
    AbstractBehaviour::OnOverlapEnter2D(other);
    OnContactEnterEvent.Raise(other.gameObject().Name());
}

void ArcadeMazeGameScreenGamePlayer::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_quad", _quad);
}
