/*
 * Builds reward cards from item receipts and animates them in and out. CreateRow picks a creator
 * by receipt type; each creator clones its template through CloneRow and InstantiateRow, and fills
 * it where there is something to fill. CreateRow then calls Play, whereas a caller using a creator
 * directly gets a card at rest and starts Play itself. Play and Hide share the single _animation
 * handle, so one replaces the other, and a card that finishes hiding destroys its own object.
 */
#include "hud/items/UIItemRow.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/layout/LayoutElement.h"
#include "foundation/audio/AudioManager.h"
#include "hud/items/UIItemRowAvatar.h"
#include "hud/items/UIItemRowBackground.h"
#include "hud/items/UIItemRowConsumable.h"
#include "hud/items/UIItemRowDevice.h"
#include "hud/items/UIItemRowDeviceSlot.h"
#include "hud/items/UIItemRowEgg.h"
#include "hud/items/UIItemRowGift.h"
#include "hud/items/UIItemRowStars.h"

#include <string>

namespace {

// The template asset decides which class the clone has, so the cast is checked at run time. A null
// row passes through as null; a row of another class is logged and also gives null.
template<typename Kind> Kind* CloneRow(ItemReceipt::Type type, engine::Transform& parent)
{
    UIItemRow* row = UIItemRow::InstantiateRow(type, parent);
    Kind* kind = dynamic_cast<Kind*>(row);
    if (row && !kind)
        engine::Log::Error("[UIItemRow] The template " + std::string(UIItemRow::PATH) + EnumName(type) + " holds another kind of row");
    return kind;
}

} // namespace

UIItemRow* UIItemRow::CreateRow(const ItemReceipt& receipt, engine::Transform& parent)
{
    UIItemRow* row = nullptr;
    switch (receipt.ItemType()) {
    case ItemReceipt::Type::Consumable: row = CreateConsumable(parent, receipt.ConsumableItemID(), receipt.Count()); break;
    case ItemReceipt::Type::Gifts: row = CreateGifts(parent, receipt.Count()); break;
    case ItemReceipt::Type::Stars: row = CreateStars(parent, receipt.Count()); break;
    case ItemReceipt::Type::DeviceSlot: row = CreateDeviceSlot(parent); break;
    // For the four catalogue kinds, a catalogue that is not there gives a null record, just as the
    // creators accept for an unknown id, so the card still appears with its template's content.
    case ItemReceipt::Type::Device:
        row = CreateDevice(
            parent, DeviceDatabase::Instance() ? DeviceDatabase::Instance()->GetSkinFromID(receipt.DeviceSkinID()) : nullptr);
        break;
    case ItemReceipt::Type::Avatar:
        row = CreateAvatar(
            parent, AvatarDatabase::Instance() ? AvatarDatabase::Instance()->GetItemWithID(receipt.AvatarSkinID()) : nullptr);
        break;
    case ItemReceipt::Type::Background:
        row = CreateBackground(
            parent, BackgroundDatabase::Instance() ? BackgroundDatabase::Instance()->GetBackgroundFromID(receipt.BackgroundID()) : nullptr);
        break;
    case ItemReceipt::Type::Egg:
        row = CreateEgg(parent, EggDatabase::Instance() ? EggDatabase::Instance()->GetEgg(receipt.EggID()) : nullptr);
        break;
    // Returns at once, since there is no card to play.
    default:
        engine::Log::Error("[UIGiftPanelModal] UIItemRow Type." + EnumName(receipt.ItemType()) + " has not been configured!");
        return nullptr;
    }
    // Runs after the creator has filled the card, so it enters with its final texts and icon.
    if (row)
        row->Play();
    return row;
}

UIItemRowConsumable* UIItemRow::CreateConsumable(engine::Transform& parent, ConsumableItemID id, std::int32_t count)
{
    auto* row = CloneRow<UIItemRowConsumable>(ItemReceipt::Type::Consumable, parent);
    if (row)
        row->Fill(id, count);
    return row;
}

UIItemRowGift* UIItemRow::CreateGifts(engine::Transform& parent, std::int32_t count)
{
    auto* row = CloneRow<UIItemRowGift>(ItemReceipt::Type::Gifts, parent);
    if (row)
        row->Fill(count);
    return row;
}

UIItemRowDevice* UIItemRow::CreateDevice(engine::Transform& parent, const DeviceSkinProperties* skin)
{
    auto* row = CloneRow<UIItemRowDevice>(ItemReceipt::Type::Device, parent);
    // The row is returned even without a record; only the filling is skipped. The avatar,
    // background and egg creators work the same way.
    if (row && skin)
        row->Fill(*skin);
    return row;
}

UIItemRowAvatar* UIItemRow::CreateAvatar(engine::Transform& parent, const AvatarItemProperties* item)
{
    auto* row = CloneRow<UIItemRowAvatar>(ItemReceipt::Type::Avatar, parent);
    if (row && item)
        row->Fill(*item);
    return row;
}

UIItemRowBackground* UIItemRow::CreateBackground(engine::Transform& parent, const BackgroundProperties* background)
{
    auto* row = CloneRow<UIItemRowBackground>(ItemReceipt::Type::Background, parent);
    if (row && background)
        row->Fill(*background);
    return row;
}

UIItemRowEgg* UIItemRow::CreateEgg(engine::Transform& parent, const EggProperties* egg)
{
    auto* row = CloneRow<UIItemRowEgg>(ItemReceipt::Type::Egg, parent);
    if (row && egg)
        row->Fill(*egg);
    return row;
}

UIItemRowDeviceSlot* UIItemRow::CreateDeviceSlot(engine::Transform& parent)
{
    // A slot card has no count or record to show, so the template is used as it is.
    return CloneRow<UIItemRowDeviceSlot>(ItemReceipt::Type::DeviceSlot, parent);
}

UIItemRowStars* UIItemRow::CreateStars(engine::Transform& parent, std::int32_t count)
{
    auto* row = CloneRow<UIItemRowStars>(ItemReceipt::Type::Stars, parent);
    if (row)
        row->Fill(count);
    return row;
}

UIItemRow* UIItemRow::InstantiateRow(ItemReceipt::Type type, engine::Transform& parent)
{
    // The enumerator's name is part of the asset path, as in "UI/ItemRow_Gifts", so renaming a
    // receipt type means renaming its template too.
    const std::string path = PATH + EnumName(type);
    engine::GameObject* prototype = engine::Templates::Load(path);
    if (!prototype) {
        engine::Log::Error("[UIItemRow] No row template at " + path);
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prototype, &parent);
    copy.SetName(WithoutClone(copy.Name()));
    // Looks up the base class, which finds whichever derived row the template carries, or gives
    // null if it has none.
    return copy.GetComponent<UIItemRow>();
}

void UIItemRow::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The element found here is optional: without one, Hide still shrinks the card but has no
    // layout height to fold.
    if (!_layoutElement)
        _layoutElement = engine::Ref(gameObject().GetComponent<engine::ui::LayoutElement>());
}

void UIItemRow::Play()
{
    // A tween still running would write the scale in the same frames as the new one.
    StopAnimation();
    AudioManager::PlaySFX("item_row_show");
    // Set at once, so the card is not seen at full size before the tween's first step.
    SetScale(0);
    _animation = TweenValue(0, 1, SHOW_TIME, Easing::Type::ElasticOut, [this](float scale) { SetScale(scale); });
}

void UIItemRow::Hide()
{
    StopAnimation();
    AudioManager::PlaySFX("item_row_hide");
    // Read before the tween begins to change it, so every step eases from the same starting
    // height.
    const float height = _layoutElement ? _layoutElement->preferredHeight() : 0;
    // A card hidden while still popping in jumps to full size first, because the shrink below
    // starts from 1.
    SetScale(1);
    // The tween itself is linear so that scale and height can each apply their own curve to the
    // same t. BackIn swells the card slightly past 1 before it shrinks, while SineIn closes the
    // gap slowly at first: halfway through, a height of 100 is still about 71.
    _animation = TweenValue(
        0, 1, HIDE_TIME, Easing::Type::Linear,
        [this, height](float t) {
            SetScale(Easing::Ease(Easing::Type::BackIn, 1, 0, t));
            if (_layoutElement)
                _layoutElement->SetPreferredHeight(Easing::Ease(Easing::Type::SineIn, height, 0, t));
        },
        [this] { engine::Destroy(gameObject()); });
}

void UIItemRow::StopAnimation()
{
    StopRoutine(_animation);
    // Emptied so that a later call does not stop the same routine twice; before the first Play the
    // handle is empty as well.
    _animation = {};
}

// Scales all three axes alike, about the card's pivot.
void UIItemRow::SetScale(float scale) { transform().SetLocalScale(glm::vec3(scale)); }

void UIItemRow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    // Only the layout reference is visited; _animation belongs to the running card and is left
    // out.
    visitor.Field("_layoutElement", _layoutElement);
}
