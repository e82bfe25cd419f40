#pragma once

#include "data/Forward.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"
#include "phone/shop/PhonePurchaseState.h"
#include "phone/shop/PhonePurchaseStatePanels.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <vector>

namespace PhoneUI::Room {

class PhoneRoomScreenListElement;

// The room app: every background of the game as a photo card in a snapping list, with the name, the
// price or level lock and one action for the card under the cursor. It only changes the saved
// background; the background manager loads the new scene behind the open phone.
class PhoneRoomScreen : public AbstractPhoneScreen {
public:
    // The background of the card under the cursor; null while the list is empty.
    const BackgroundProperties* CurrentBackground() const;
    PhonePurchaseState CurrentState() const { return _state; }
    int StartIndex() const { return _startIndex; }
    const std::vector<engine::Ref<PhoneRoomScreenListElement>>& ListElements() const { return _listElements; }

    void OnSelectionChanged(int newIndex);
    void UpdateContent();
    void OnBuyButtonClicked();
    void OnSelectButtonClicked();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void BuildList();

    engine::Ref<PhoneRoomScreenListElement> _listElementTemplate;
    engine::Ref<ScrollRectSnapper> _snapper;
    engine::Ref<Localizer> _nameLocalizer;
    engine::Ref<Localizer> _levelRequirementLocalizer;
    engine::Ref<engine::ui::Text> _costText;
    engine::Ref<engine::GameObject> _costTextPanel, _purchasedTextPanel, _unableTextPanel, _lockedUntilLevelTextPanel;
    engine::Ref<engine::GameObject> _alreadySelectedPanel, _unableToSelectPanel;
    engine::Ref<BasicPhoneButton> _buyButton, _selectButton;

    int _startIndex = 0;
    std::vector<engine::Ref<PhoneRoomScreenListElement>> _listElements;
    PhonePurchaseStatePanels _panels;
    PhonePurchaseState _state = PhonePurchaseState::NotForSale;
    // Frames left before the cursor is put on the current room: the list's layout settles first.
    int _framesToStart = -1;
};

} // namespace PhoneUI::Room
