#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <vector>

// The minigames' round-end panel (a copy of the screen table's round-end template): one pixel slot
// and one experience slot per round, filled for the rounds won so far, then the round just ended
// won or lost. Invisible (alpha 0) between its shows.
class GameRoundEndScreenPanel : public AbstractBehaviour {
public:
    // The show routine, started on this panel; waitable. Waits run on the panel's own time layer.
    engine::RoutineHandle Show(int previousWins, bool success);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Routine ShowRoutine(int previousWins, bool success);
    engine::ui::CanvasGroup* CanvasGroup();

    engine::Ref<engine::Sprite> _spritePixelFull;
    engine::Ref<engine::Sprite> _spritePixelEmpty;
    engine::Ref<engine::Sprite> _spritePixelLost;
    engine::Ref<engine::Sprite> _spriteExpFull;
    engine::Ref<engine::Sprite> _spriteExpEmpty;
    engine::Ref<engine::Sprite> _spriteExpLost;
    std::vector<engine::Ref<engine::ui::Image>> _pixels;
    std::vector<engine::Ref<engine::ui::Image>> _experiencePoints;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};
