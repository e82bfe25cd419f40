#pragma once

#include "data/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

namespace PhoneUI::Room {

// One photo card of the room list. It leans away from the list's centre by how far it lies from the
// cursor, so that the centred card stands straight.
class PhoneRoomScreenListElement : public AbstractBehaviour {
public:
    // Degrees of lean per card of distance from the cursor.
    static constexpr float TILT_PER_CARD = -7;

    void Setup(int index, const ::BackgroundProperties& background);

    int Index() const { return _index; }
    const ::BackgroundProperties* BackgroundProperties() const { return _backgroundProperties; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    engine::Ref<ScrollRectSnapper> _snapper;
    engine::Ref<engine::ui::RectTransform> _contentRect;
    engine::Ref<engine::ui::Image> _image;
    int _index = 0;
    // Catalogue records live as long as the catalogue, which outlives every screen.
    const ::BackgroundProperties* _backgroundProperties = nullptr;
};

} // namespace PhoneUI::Room
