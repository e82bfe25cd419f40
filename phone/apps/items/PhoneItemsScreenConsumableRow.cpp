/*
 * Setup binds a row to its item and screen, and UpdateUI draws the count and picks the look of the
 * use control. OnFrame compares the saved count with the last one drawn, so a change made
 * elsewhere redraws the row and pumps its number. A tap goes through OnUseClicked, which checks
 * the creature, spends and applies the item within one save batch, and then hides the phone after
 * a delay. The creature is looked up on each call and not kept, so a use acts on the device
 * focused at that moment.
 */
#include "phone/apps/items/PhoneItemsScreenConsumableRow.h"

#include "phone/apps/items/PhoneItemsScreen.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/progression/PlayerItemData.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "pet/CreatureDataContainer.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"
#include "pet/device/DeviceManager.h"
#include "screens/framework/ScreenManager.h"

#include <string>

namespace PhoneUI::Items {

namespace {

Device* FocusedDevice()
{
    DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CurrentDevice() : nullptr;
}

} // namespace

CreatureDataContainer* PhoneItemsScreenConsumableRow::Creature()
{
    Device* device = FocusedDevice();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data ? &data->CreatureRecord() : nullptr;
}

engine::ui::RectTransform* PhoneItemsScreenConsumableRow::rectTransform() const { return _rectTransform.Get(); }

engine::ui::RectTransform* PhoneItemsScreenConsumableRow::parentRectTransform() const { return _parentRectTransform.Get(); }

engine::ui::Text* PhoneItemsScreenConsumableRow::CountText() const { return _itemCountText.Get(); }

bool PhoneItemsScreenConsumableRow::CanItemBeUsed() const
{
    // Both the save and the creature must agree; with no creature, nothing is usable.
    if (!PlayerData::Data().CanUseItem(_itemID))
        return false;
    const CreatureDataContainer* creature = Creature();
    return creature && creature->CanItemBeUsed(_itemID);
}

void PhoneItemsScreenConsumableRow::Setup(PhoneItemsScreen& screen, ConsumableItemID itemID)
{
    _screen = engine::Ref<PhoneItemsScreen>(&screen);
    _itemID = itemID;
    // Kept for the screen, which divides the row's offset by the parent's height to scroll to this
    // row.
    _rectTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    if (engine::Transform* parent = transform().parent())
        _parentRectTransform = engine::Ref<engine::ui::RectTransform>(parent->gameObject().GetComponent<engine::ui::RectTransform>());
    // The flag keeps a repeated Setup from joining the handler a second time.
    if (BasicPhoneButton* use = _buttonUse.Get(); use && !_joined) {
        use->OnClickEvent.Join({ this, &PhoneItemsScreenConsumableRow::OnUseClicked });
        _joined = true;
    }
    if (engine::ui::Image* icon = _itemIcon.Get())
        icon->SetSprite(engine::Sprite::Load(PlayerItemData::GetItemIconPath(itemID)));
    if (Localizer* name = _itemNameLocalizer.Get())
        name->Text().SetKey(PlayerItemData::GetItemNamePluralLocKey(itemID));
    if (Localizer* description = _itemDescriptionLocalizer.Get())
        description->Text().SetKey(PlayerItemData::GetItemDescriptionLocKey(itemID));
    UpdateUI();
}

void PhoneItemsScreenConsumableRow::UpdateUI()
{
    const int count = PlayerData::Data().GetConsumableItemCount(_itemID);
    // Remembered here, so OnFrame sees a difference only when the count changes after this
    // drawing.
    _previousCount = count;
    if (engine::ui::Text* text = _itemCountText.Get()) {
        text->SetText("x " + std::to_string(count));
        text->SetColor(count <= 0 ? COLOR_NONE : COLOR_NORMAL);
    }
    engine::GameObject* enabled = _buttonUseEnabled.Get();
    engine::GameObject* disabled = _buttonUseDisabled.Get();
    // Both looks go off first; at most one comes back on below, and the early return leaves the
    // row with neither.
    if (enabled)
        enabled->SetActive(false);
    if (disabled)
        disabled->SetActive(false);
    // The doubler is spent in the reward window, never from the phone.
    if (_itemID == ConsumableItemID::Double)
        return;
    // This answer can be out of date by the time of a tap, so OnUseClicked asks the creature
    // again.
    const bool usable = CanItemBeUsed();
    if (usable && enabled)
        enabled->SetActive(true);
    if (!usable && disabled)
        disabled->SetActive(true);
}

bool PhoneItemsScreenConsumableRow::UseShown() const
{
    const engine::GameObject* enabled = _buttonUseEnabled.Get();
    return enabled && enabled->activeSelf();
}

void PhoneItemsScreenConsumableRow::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (PlayerData::Data().GetConsumableItemCount(_itemID) != _previousCount) {
        PumpCountText();
        UpdateUI();
    }
}

void PhoneItemsScreenConsumableRow::PumpCountText()
{
    engine::ui::Text* text = _itemCountText.Get();
    if (!text)
        return;
    // A pump still running is stopped first, so two tweens never set the scale together; the new
    // one starts again from 0.
    _pump.Stop();
    engine::Ref<engine::ui::Text> target(text);
    // The number grows from nothing to full size, overshooting 1 before it settles. The callback
    // holds a Ref, because the text may be destroyed while the tween runs.
    _pump = TweenValue(0, 1, PUMP_TIME, Easing::Type::ElasticOut, [target](float value) {
        if (engine::ui::Text* count = target.Get())
            count->transform().SetLocalScale(glm::vec3(value));
    });
}

void PhoneItemsScreenConsumableRow::OnUseClicked()
{
    CreatureDataContainer* creature = Creature();
    Device* device = FocusedDevice();
    // Asked before anything is spent, so an item the creature would not take stays with the
    // player.
    if (!creature || !device || !creature->CanItemBeUsed(_itemID))
        return;
    {
        // The item works in the step that spends it, in one write with the use's flag and goal: a row
        // closed before a delay ended, or a process stopped between two writes, would otherwise have
        // taken the item and given nothing, or counted a use without taking the item.
        PlayerData::SaveBatch step;
        // When the save refuses, the method ends before the sound, the effect and the hiding of
        // the phone.
        if (!PlayerData::Data().TryUseItem(_itemID))
            return;
        AudioManager::PlaySFX("item_used_from_phone");
        // Drawing now brings _previousCount up to date, so the next OnFrame does not take this use
        // for an outside change and pump the number.
        UpdateUI();
        engine::Ref<Device> focused(device);
        // The heart is left to a callback, which spawns it only if a screen manager is found for
        // the device when it runs.
        creature->HandleItemUse(
            [focused] {
                if (ScreenManager* screens = ScreenManager::Of(focused.Get()))
                    screens->SpawnHeart();
            },
            _itemID);
    }
    // The batch's lifetime ended with the block above, so the delay does not hold it open. The
    // phone is reached through the screen's Ref, and if the screen is gone by then, nothing is
    // hidden.
    engine::Ref<PhoneItemsScreen> screen = _screen;
    TimeDelayedCallback(HIDE_DELAY, [screen] {
        if (PhoneItemsScreen* items = screen.Get())
            if (PhoneScreenManager* manager = items->ScreenManager.Get())
                if (Phone* phone = manager->Phone())
                    phone->HideFast();
    });
}

void PhoneItemsScreenConsumableRow::OnDestroyed()
{
    // Leaves with the same object and method that Setup joined, so the button keeps no handler
    // pointing at a destroyed row.
    if (_joined)
        if (BasicPhoneButton* use = _buttonUse.Get())
            use->OnClickEvent.Leave({ this, &PhoneItemsScreenConsumableRow::OnUseClicked });
    _joined = false;
    AbstractBehaviour::OnDestroyed();
}

void PhoneItemsScreenConsumableRow::Fields(engine::FieldVisitor& visitor)
{
    // Only the widget references are visited; the item, screen, rectangles and count are filled in
    // by Setup and UpdateUI.
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_itemIcon", _itemIcon);
    visitor.Field("_itemNameLocalizer", _itemNameLocalizer);
    visitor.Field("_itemDescriptionLocalizer", _itemDescriptionLocalizer);
    visitor.Field("_itemCountText", _itemCountText);
    visitor.Field("_buttonUse", _buttonUse);
    visitor.Field("_buttonUseEnabled", _buttonUseEnabled);
    visitor.Field("_buttonUseDisabled", _buttonUseDisabled);
}

} // namespace PhoneUI::Items
