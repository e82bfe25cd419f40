#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/overlay/UIColor.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <vector>

// Paints its graphic, and the shadow effects on its object, in the focused device's theme colours
// every frame, so themed graphics follow the HUD's colour blend.
class UIColorGraphic : public AbstractBehaviour {
public:
    UIColor Color() const { return _color; }
    void SetColor(UIColor color) { _color = color; }
    void SetShadowColor(UIColor color) { _shadowColor = color; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    UIColor _color = UIColor::BackgroundLight;
    UIColor _shadowColor = UIColor::None;
    engine::Ref<engine::ui::Graphic> _graphic;
    std::vector<engine::Ref<engine::ui::Shadow>> _shadows;
};
