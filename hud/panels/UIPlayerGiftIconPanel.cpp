/*
 * Polls GiftAdSource every frame and, when the answer changes, swaps the active icon and restarts
 * the container's pop. Show stores the state and zeroes the influence, which OnFrame then eases to
 * 1.
 */
#include "hud/panels/UIPlayerGiftIconPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "hud/buttons/GiftAdSource.h"

void UIPlayerGiftIconPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // _available already starts as false, so OnFrame would not call Show while no gift is on
    // offer; this call puts both icons in a known state.
    Show(false);
}

void UIPlayerGiftIconPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const bool available = GiftAdSource::IsShowing();
    if (available != _available)
        Show(available);
    if (_value < 1) {
        _value = MathUtils::FrameLerp(_value, POP_TIME, true);
        if (_container)
            _container->transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::ElasticOut, 0, 1, _value)));
    }
}

void UIPlayerGiftIconPanel::Show(bool available)
{
    if (_iconAvailable)
        _iconAvailable->SetActive(available);
    if (_iconUnavailable)
        _iconUnavailable->SetActive(!available);
    _value = 0;
    _available = available;
}

void UIPlayerGiftIconPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_container", _container);
    visitor.Field("_iconAvailable", _iconAvailable);
    visitor.Field("_iconUnavailable", _iconUnavailable);
}
