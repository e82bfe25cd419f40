/*
 * Finds the object's graphic and shadows once, at creation, then asks for their theme colours
 * again on each frame. The colours are pulled from UIManager, which changes them step by step
 * during a blend, so nothing has to notify the graphics. Each colour is written only where it
 * differs from the present one.
 */
#include "hud/overlay/UIColorGraphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/effects/Shadow.h"
#include "hud/overlay/DeviceUIColors.h"
#include "hud/overlay/UIManager.h"

void UIColorGraphic::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _graphic = engine::Ref(gameObject().GetComponent<engine::ui::Graphic>());
    // The list is filled only here, so a shadow effect added to the object later is not painted.
    for (engine::ui::Shadow* shadow : gameObject().GetComponents<engine::ui::Shadow>())
        _shadows.emplace_back(shadow);
}

void UIColorGraphic::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Without a HUD manager (a scene without the HUD) themed graphics take the default theme.
    UIManager* manager = UIManager::Instance();
    // Static, so one default set serves all graphics instead of being built on each frame.
    static const DeviceUIColors defaults;
    const auto colorOf = [manager](UIColor color) {
        if (manager)
            return manager->GetColor(color);
        const glm::vec4* found = defaults.Find(color);
        // White for a value that names no colour, the same answer GetColor gives, but without the
        // log entry.
        return found ? *found : glm::vec4(1);
    };
    if (_color != UIColor::None && _graphic) {
        const glm::vec4 color = colorOf(_color);
        if (_graphic->color() != color)
            _graphic->SetColor(color);
    }
    // None means the shadows keep their own colour, and returning here also spares the lookup when
    // there are none.
    if (_shadowColor == UIColor::None || _shadows.empty())
        return;
    const glm::vec4 shadowColor = colorOf(_shadowColor);
    for (const auto& shadow : _shadows)
        if (shadow && shadow->effectColor() != shadowColor)
            shadow->SetEffectColor(shadowColor);
}

void UIColorGraphic::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_color", _color);
    visitor.Field("_shadowColor", _shadowColor);
}
