#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

#include "data/vocabulary/ConsumableItemID.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <vector>

namespace PhoneUI::Items {

class PhoneItemsScreenConsumableRow;

// The consumables the player holds, with their counts; the revive and health items are used from here
// on the focused creature. It can open held on one item's row.
class PhoneItemsScreen : public AbstractPhoneScreen {
public:
    static constexpr float FOCUS_TIME = 0.3f;

    // Keeps the item's row scrolled into place for a moment of real time.
    void FocusOnConsumable(ConsumableItemID itemID);

    const std::vector<PhoneItemsScreenConsumableRow*>& Rows() const { return _consumableRows; }
    ConsumableItemID RowToFocusOn() const { return _rowToFocusOn; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<PhoneItemsScreenConsumableRow> _consumableRowTemplate;
    std::vector<PhoneItemsScreenConsumableRow*> _consumableRows;
    ConsumableItemID _rowToFocusOn = ConsumableItemID::None;
    double _focusUntilTime = 0;
};

} // namespace PhoneUI::Items
