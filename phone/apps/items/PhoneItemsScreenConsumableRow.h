#pragma once

#include "data/vocabulary/ConsumableItemID.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"
#include "pet/Forward.h"
#include "phone/Forward.h"

#include <glm/vec4.hpp>

namespace PhoneUI::Items {

class PhoneItemsScreen;

// One consumable of the items app: its picture, name, description and count, and for the revive and
// health items a use control that is live when the focused creature would take the item.
class PhoneItemsScreenConsumableRow : public AbstractBehaviour {
public:
    static constexpr glm::vec4 COLOR_NONE { 1, 0.322f, 0.061f, 1 };
    static constexpr glm::vec4 COLOR_NORMAL { 1, 1, 1, 1 };
    static constexpr float PUMP_TIME = 1.1f;
    // The moment between the item's effect and the phone going away.
    static constexpr float HIDE_DELAY = 0.3f;

    void Setup(PhoneItemsScreen& screen, ConsumableItemID itemID);
    void UpdateUI();
    void PumpCountText();
    void OnUseClicked();

    ConsumableItemID ItemID() const { return _itemID; }
    engine::ui::RectTransform* rectTransform() const;
    engine::ui::RectTransform* parentRectTransform() const;
    // The focused device's creature; null without a device manager, focused device, its record or a creature.
    static CreatureDataContainer* Creature();
    bool CanItemBeUsed() const;
    bool UseShown() const;
    engine::ui::Text* CountText() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::Image> _itemIcon;
    engine::Ref<Localizer> _itemNameLocalizer, _itemDescriptionLocalizer;
    engine::Ref<engine::ui::Text> _itemCountText;
    engine::Ref<BasicPhoneButton> _buttonUse;
    engine::Ref<engine::GameObject> _buttonUseEnabled, _buttonUseDisabled;
    engine::Ref<engine::ui::RectTransform> _rectTransform, _parentRectTransform;
    int _previousCount = 0;
    engine::Ref<PhoneItemsScreen> _screen;
    ConsumableItemID _itemID = ConsumableItemID::None;
    engine::RoutineHandle _pump;
    bool _joined = false;
};

} // namespace PhoneUI::Items
