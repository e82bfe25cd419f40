#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine::ui {

// A switch: a click flips isOn. Changing the value through SetIsOn or a click raises onValueChanged
// (only when it changes); SetIsOnWithoutNotify changes it silently. The graphic (a check mark) is
// shown while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Toggle() = default;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic() const;

    bool _isOn = true;
    Ref<Graphic> _graphic;
};

} // namespace engine::ui
