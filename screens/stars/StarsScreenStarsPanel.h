#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <vector>

class StarsScreen;

// One row of stars on the trade-in's stars panel. Its number of slots is what the row is worth; it
// counts the stars earned out one by one and shows the rest broken, so the player sees what it could
// have given.
class StarsScreenStarsPanel : public AbstractBehaviour {
public:
    int Count() const { return static_cast<int>(_starImages.size()); }
    // Reads true from alpha 0.5; setting it shows or hides the row fully.
    bool IsVisible() const;
    void SetIsVisible(bool visible);
    void Setup(StarsScreen* screen);
    // Counts the row out; the handle is for the caller to wait on.
    engine::RoutineHandle DoPanel(int starsEarned);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    friend class StarsScreen;

    engine::Routine DoPanelRoutine(int starsEarned);

    engine::Ref<engine::Sprite> _starEnabled;
    engine::Ref<engine::Sprite> _starDisabled;
    engine::Ref<engine::Sprite> _starBroken;
    std::vector<engine::Ref<engine::ui::Image>> _starImages;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<StarsScreen> _screen;
};
