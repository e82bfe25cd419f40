#pragma once

#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <string>
#include <vector>

namespace PhoneUI::Avatar {

class PhoneAvatarScreenSubSlotSelectorButton;

// The row of the current group's slots; choosing one lists its items.
class PhoneAvatarScreenSubSlotSelector : public AbstractBehaviour {
public:
    // The row's icon of each slot (sprite paths).
    struct SlotIcons {
        std::string _frame, _color, _body, _hair, _face, _faceEyes, _faceEyebrows, _faceEars, _faceNose, _faceMouth, _faceHair, _shirt,
            _sunglasses;

        // The path of the slot's icon; empty, with an error, for a slot that has none.
        std::string Get(AvatarSlot slot) const;

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("_frame", _frame);
            visitor.Field("_color", _color);
            visitor.Field("_body", _body);
            visitor.Field("_hair", _hair);
            visitor.Field("_face", _face);
            visitor.Field("_faceEyes", _faceEyes);
            visitor.Field("_faceEyebrows", _faceEyebrows);
            visitor.Field("_faceEars", _faceEars);
            visitor.Field("_faceNose", _faceNose);
            visitor.Field("_faceMouth", _faceMouth);
            visitor.Field("_faceHair", _faceHair);
            visitor.Field("_shirt", _shirt);
            visitor.Field("_sunglasses", _sunglasses);
        }
    };

    engine::Event<> OnChangedEvent;
    engine::Event<> OnSetupEvent;

    void Setup(const std::vector<AvatarSlot>& slots, AvatarSlot startSlot);
    void SetCurrentSlot(int index);
    void ClearButtons();

    // The slot at the current index, None for an empty row.
    AvatarSlot CurrentSlot() const;
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<AvatarSlot>& Slots() const { return _slots; }
    std::vector<PhoneAvatarScreenSubSlotSelectorButton*> Buttons() const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void OnSlotButtonClicked(int index) { SetCurrentSlot(index); }

    engine::Ref<PhoneAvatarScreenSubSlotSelectorButton> _buttonTemplate;
    engine::Ref<PhoneAvatarScreenItemSelector> _viewSelector;
    SlotIcons _slotIcons;
    std::vector<AvatarSlot> _slots;
    std::vector<engine::Ref<PhoneAvatarScreenSubSlotSelectorButton>> _buttons;
    int _currentIndex = 0;
};

} // namespace PhoneUI::Avatar
