/*
 * Builds the consumable rows on the first frame and, when asked, holds the scroll view on one of
 * them. FocusOnConsumable only stores the item and a deadline; OnFrame does the scrolling until
 * that time has passed.
 */
#include "phone/apps/items/PhoneItemsScreen.h"

#include "phone/apps/items/PhoneItemsScreenConsumableRow.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/EnumUtils.h"

namespace PhoneUI::Items {

void PhoneItemsScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    PhoneItemsScreenConsumableRow* rowTemplate = _consumableRowTemplate.Get();
    if (!rowTemplate)
        return;
    std::vector<ConsumableItemID> items;
    // The rows follow the enum and not what the player holds, so an item with a count of 0 has a
    // row too.
    for (const auto& entry : EnumEntries(ConsumableItemID {}))
        if (entry.value != ConsumableItemID::None)
            items.push_back(entry.value);
    _consumableRows = PhoneRowBuilder::Build<PhoneItemsScreenConsumableRow, ConsumableItemID>(
        *rowTemplate, items, [this](PhoneItemsScreenConsumableRow& row, const ConsumableItemID& item, int) { row.Setup(*this, item); });
}

void PhoneItemsScreen::FocusOnConsumable(ConsumableItemID itemID)
{
    _rowToFocusOn = itemID;
    _focusUntilTime = engine::Time::RealTimeSinceStart() + FOCUS_TIME;
}

void PhoneItemsScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    if (_rowToFocusOn == ConsumableItemID::None)
        return;
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    for (PhoneItemsScreenConsumableRow* row : _consumableRows) {
        if (row->ItemID() != _rowToFocusOn || !scroll)
            continue;
        const engine::ui::RectTransform* rect = row->rectTransform();
        const engine::ui::RectTransform* parent = row->parentRectTransform();
        // A missing parent counts as height 0, and the check below then avoids a division by zero.
        const float height = parent ? parent->rect().height : 0;
        // A lower offset of 300 in a parent 1200 high gives the position 0.25.
        if (rect && height > 0)
            scroll->SetVerticalNormalizedPosition(rect->offsetMin().y / height);
    }
    // Tested after the scrolling, so a single slow frame that overruns the focus time still moves
    // to the row once.
    if (engine::Time::RealTimeSinceStart() > _focusUntilTime)
        _rowToFocusOn = ConsumableItemID::None;
}

void PhoneItemsScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_scrollRect", _scrollRect);
    visitor.Field("_consumableRowTemplate", _consumableRowTemplate);
}

} // namespace PhoneUI::Items
