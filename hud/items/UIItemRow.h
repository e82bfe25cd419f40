#pragma once

#include "data/Forward.h"
#include "data/progression/ItemReceipt.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <cstdint>

class UIItemRowAvatar;
class UIItemRowBackground;
class UIItemRowConsumable;
class UIItemRowDevice;
class UIItemRowDeviceSlot;
class UIItemRowEgg;
class UIItemRowGift;
class UIItemRowStars;

// The card that announces one grant of the economy: cloned from the template of its receipt's kind,
// it pops in, and when its owner hides it, shrinks away (closing its gap in a layout) and destroys
// itself.
class UIItemRow : public AbstractBehaviour {
public:
    static constexpr const char* PATH = "UI/ItemRow_";
    static constexpr float SHOW_TIME = 1.6f;
    static constexpr float HIDE_TIME = 0.2f;

    // The receipt's card under `parent`, already entering; null (logged) for a kind without one.
    static UIItemRow* CreateRow(const ItemReceipt& receipt, engine::Transform& parent);

    static UIItemRowConsumable* CreateConsumable(engine::Transform& parent, ConsumableItemID id, std::int32_t count);
    static UIItemRowGift* CreateGifts(engine::Transform& parent, std::int32_t count);
    // A null record (an id missing from its catalogue) leaves the template's texts and icon.
    static UIItemRowDevice* CreateDevice(engine::Transform& parent, const DeviceSkinProperties* skin);
    static UIItemRowAvatar* CreateAvatar(engine::Transform& parent, const AvatarItemProperties* item);
    static UIItemRowBackground* CreateBackground(engine::Transform& parent, const BackgroundProperties* background);
    static UIItemRowEgg* CreateEgg(engine::Transform& parent, const EggProperties* egg);
    static UIItemRowDeviceSlot* CreateDeviceSlot(engine::Transform& parent);
    static UIItemRowStars* CreateStars(engine::Transform& parent, std::int32_t count);
    // A clone of the kind's template under `parent`; null (logged) when the template is missing.
    static UIItemRow* InstantiateRow(ItemReceipt::Type type, engine::Transform& parent);

    // Each first stops the row's running animation.
    void Play();
    void Hide();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    void StopAnimation();
    void SetScale(float scale);

    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    engine::RoutineHandle _animation;
};
