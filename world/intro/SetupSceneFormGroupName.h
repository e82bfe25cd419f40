#pragma once

#include "data/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"

#include <functional>

// The label of a row's chosen item: it slides in from one side as it is chosen and out to the
// other, fading, when the next one comes.
class SetupSceneFormGroupName : public AbstractBehaviour {
public:
    // How far (canvas units) a label slides in or out.
    static constexpr float SLIDE = 120;
    static constexpr float MOVE_TIME = 0.2f;

    // Slides in from startDirection (0: stands at once) and shows the item's name term.
    void Setup(int startDirection, const AvatarItemProperties& item);
    // Slides out towards direction and destroys the label when it is out.
    void Kill(int direction);
    void Move(int startDirection, int endDirection, float startAlpha, float endAlpha, std::function<void()> onComplete);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<Localizer> _nameLocalizer;
    engine::RoutineHandle _move;
};
