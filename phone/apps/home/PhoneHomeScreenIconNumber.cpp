/*
 * Draws a badge's number and hides the badge through a canvas group's alpha, so the object itself
 * stays active while nothing shows.
 */
#include "phone/apps/home/PhoneHomeScreenIconNumber.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <string>

namespace PhoneUI::Home {

void PhoneHomeScreenIconNumber::SetCount(int count)
{
    // Both references are looked up on the first call and kept; a canvas group is added when the
    // object has none.
    if (!_text)
        _text = engine::Ref<engine::ui::Text>(gameObject().GetComponentInChildren<engine::ui::Text>());
    if (!_canvasGroup) {
        engine::ui::CanvasGroup* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
        if (!group)
            group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
        _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
    }
    engine::ui::CanvasGroup& group = *_canvasGroup;
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    // A count of 120000 is stored and shown as 99999; -3 is stored as 0 and then hidden by the
    // alpha.
    _count = std::clamp(count, 0, MAX_COUNT);
    group.SetAlpha(1);
    if (engine::ui::Text* text = _text.Get())
        text->SetText(std::to_string(_count));
    if (count <= 0)
        group.SetAlpha(0);
}

void PhoneHomeScreenIconNumber::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_count", _count);
}

} // namespace PhoneUI::Home
