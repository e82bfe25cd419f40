#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerHandlers.h"
#include "foundation/time/AbstractBehaviour.h"

// An arrow of a form row: a tap raises OnClickEvent and pops the icon back in over 1.1 s.
class SetupSceneFormGroupButton : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float POP_TIME = 1.1f;

    engine::Event<> OnClickEvent;

    float ClickValue() const { return _clickValue; }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::ui::RectTransform> _iconTransform;
    float _clickValue = 1;
};
