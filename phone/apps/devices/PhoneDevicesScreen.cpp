/*
 * Shows the skin chosen in the skin selector and lets the player buy it or put it on. The first
 * frame joins the selector's change event and both buttons, then has the device selector build its
 * tabs. A chosen tab sets up the skin slots, whose change event runs UpdateContent: it restarts
 * the wobble, fills the labels and decides the purchase state, which picks the visible panels. A
 * purchase runs UpdateContent again, while putting a skin on writes the focused device's record
 * and hides the phone.
 */
#include "phone/apps/devices/PhoneDevicesScreen.h"

#include "phone/apps/devices/FocusedDevice.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"
#include "phone/buttons/AbstractPhoneButton.h"
#include "phone/shell/Phone.h"
#include "phone/shop/PhoneShopPurchase.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "pet/device/DeviceDataContainer.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace PhoneUI::Devices {

namespace {

// Turns a button reference into the object the panels switch on and off; an unset button gives
// null.
engine::GameObject* ObjectOf(const engine::Ref<AbstractPhoneButton>& button)
{
    AbstractPhoneButton* component = button.Get();
    return component ? &component->gameObject() : nullptr;
}

// The skin the app opens on: the focused device's, else the first skin of the first device on offer
// (the tab the selector falls back to).
const DeviceProperties::SkinProperties* OpeningSkin()
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    if (!database)
        return nullptr;
    // An id the catalogue doesn't know gives null here and drops through to the search below.
    if (const DeviceProperties::SkinProperties* skin = database->GetSkinFromID(FocusedDeviceSkin()))
        return skin;
    for (int i = 0; i < database->DeviceCount(); ++i) {
        const DeviceProperties* device = database->GetDeviceFromIndex(i);
        // The count is checked first, so skin 0 is asked only of a device that has one; a device
        // without skins is passed over.
        if (device && device->IsAvailableInGame() && device->SkinCount() > 0)
            return device->GetSkin(0);
    }
    return nullptr;
}

// Tests the whole parent chain, so a button that is itself active but sits under a hidden parent
// doesn't count as shown.
bool IsShown(const engine::Ref<AbstractPhoneButton>& button)
{
    const engine::GameObject* object = ObjectOf(button);
    return object && object->activeInHierarchy();
}

} // namespace

// The choice lives in the skin selector alone and is read afresh on each call. It is null without
// a selector or while the selector lists no skin.
const DeviceProperties::SkinProperties* PhoneDevicesScreen::CurrentSkin() const
{
    const PhoneDevicesScreenSkinSelector* skins = _skinSelector.Get();
    return skins ? skins->CurrentSkin() : nullptr;
}

void PhoneDevicesScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    // Each state gets a button part and a text part. The locked and not-for-sale states share one
    // button panel and differ only in their text, so hiding one state's panels must not undo the
    // shared panel of the state being shown.
    _panels.Set(PhonePurchaseState::InUse, { _alreadySelectedButtonPanel.Get(), _alreadySelectedTextPanel.Get() });
    _panels.Set(PhonePurchaseState::Select, { ObjectOf(_selectButton), _selectTextPanel.Get() });
    _panels.Set(PhonePurchaseState::LockedUntilLevel, { _unableToBuyButtonPanel.Get(), _lockedUntilLevelTextPanel.Get() });
    _panels.Set(PhonePurchaseState::Buy, { ObjectOf(_buyButton), _buyTextPanel.Get() });
    _panels.Set(PhonePurchaseState::NotForSale, { _unableToBuyButtonPanel.Get(), _unableToBuyTextPanel.Get() });
    // No state is known yet, so no action is offered until UpdateContent has decided one.
    _panels.HideAll();
    // The selector picks its tab a frame late; the labels get their keys now, before their first
    // localisation, so they never look up an empty term.
    if (const DeviceProperties::SkinProperties* skin = OpeningSkin())
        ShowNames(*skin);
}

void PhoneDevicesScreen::ShowNames(const DeviceProperties::SkinProperties& skin)
{
    // The device is reached through the skin's parent, so one skin is enough to fill both labels.
    // A skin without a parent leaves the device label as it was.
    if (Localizer* name = _deviceNameLocalizer.Get())
        if (const DeviceProperties* device = skin.ParentDeviceProperties())
            name->Text().SetKey(device->LocalisationNamePath());
    if (Localizer* name = _skinNameLocalizer.Get())
        name->Text().SetKey(skin.LocalisationNamePath());
}

void PhoneDevicesScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    // Joined before the tabs are built, so the first choice, made one frame after Setup, already
    // reaches UpdateContent and fills the screen.
    if (PhoneDevicesScreenSkinSelector* skins = _skinSelector.Get())
        skins->OnChangedEvent.Join({ this, &PhoneDevicesScreen::UpdateContent });
    if (PhoneDevicesScreenDeviceSelector* devices = _deviceSelector.Get())
        devices->Setup();
    if (AbstractPhoneButton* buy = _buyButton.Get())
        buy->OnClickEvent.Join({ this, &PhoneDevicesScreen::OnBuyClicked });
    if (AbstractPhoneButton* select = _selectButton.Get())
        select->OnClickEvent.Join({ this, &PhoneDevicesScreen::OnSelectClicked });
    _joined = true;
    _flash.Settle();
}

void PhoneDevicesScreen::OnDestroyed()
{
    // A screen destroyed before its first frame has joined nothing, so there is nothing to leave.
    // Each Leave names the same object and method as its Join.
    if (_joined) {
        if (PhoneDevicesScreenSkinSelector* skins = _skinSelector.Get())
            skins->OnChangedEvent.Leave({ this, &PhoneDevicesScreen::UpdateContent });
        if (AbstractPhoneButton* buy = _buyButton.Get())
            buy->OnClickEvent.Leave({ this, &PhoneDevicesScreen::OnBuyClicked });
        if (AbstractPhoneButton* select = _selectButton.Get())
            select->OnClickEvent.Leave({ this, &PhoneDevicesScreen::OnSelectClicked });
    }
    AbstractPhoneScreen::OnDestroyed();
}

void PhoneDevicesScreen::UpdateContent()
{
    const DeviceProperties::SkinProperties* skin = CurrentSkin();
    // With no skin to show, the screen keeps its last content and state, and the wobble doesn't
    // restart.
    if (!skin)
        return;
    _flash.Restart(glm::vec4(1));

    ShowNames(*skin);
    if (engine::ui::Text* price = _priceText.Get())
        price->SetText(std::to_string(skin->BuyPrice()));
    if (Localizer* level = _levelRequirementLocalizer.Get()) {
        // The label is reused for each skin, so the previous skin's level is removed before the
        // new one takes the {X} place.
        level->Text().RemoveAllReplacements();
        level->Text().AddReplacement("{X}", std::to_string(skin->LevelRequirement()));
    }
    // The picture takes the sprite the chosen slot already holds instead of loading the icon a
    // second time.
    if (engine::ui::Image* image = _deviceImage.Get())
        if (const PhoneDevicesScreenSkinSelector* skins = _skinSelector.Get())
            image->SetSprite(skins->IconSprite());

    PlayerData& player = PlayerData::Data();
    // The state is worked out from the save and the catalogue on each update, so a purchase or a
    // new level counts only once UpdateContent runs again.
    _state = DecidePurchaseState({ .inUse = skin->ID() == FocusedDeviceSkin(),
        .unlocked = player.IsDeviceSkinUnlocked(skin->ID()),
        .playerLevel = player.PlayerLevel(),
        .levelRequirement = skin->LevelRequirement(),
        .buyable = skin->IsBuyable() });
    _panels.Show(_state);
}

void PhoneDevicesScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    _flash.Step();
    if (engine::ui::RectTransform* container = _deviceImageContainer.Get()) {
        const float scale = _flash.Scale();
        // The flash gives degrees and the rotation needs radians, so 30 degrees becomes about
        // 0.52. The axis is z, which turns the picture within the screen's plane.
        container->transform().SetLocalRotation(glm::angleAxis(glm::radians(_flash.Rotation()), glm::vec3(0, 0, 1)));
        container->transform().SetLocalScale({ scale, scale, scale });
    }
}

void PhoneDevicesScreen::OnBuyClicked()
{
    const DeviceProperties::SkinProperties* skin = CurrentSkin();
    PlayerData& player = PlayerData::Data();
    // A click counts only while the buy button is really on show, and a skin the player already
    // has is never paid for twice.
    if (!skin || !IsShown(_buyButton) || player.IsDeviceSkinUnlocked(skin->ID()))
        return;
    const std::string id = skin->ID();
    // The callback holds the local id by reference, so it has to run before this call returns. A
    // failed purchase leaves the screen as it is.
    if (!TryShopPurchase(skin->BuyPrice(), [&id](PlayerData& buyer) { buyer.UnlockDeviceSkin(id); }))
        return;
    // The skin now counts as unlocked, so the state and its panels are decided anew.
    UpdateContent();
}

void PhoneDevicesScreen::OnSelectClicked()
{
    const DeviceProperties::SkinProperties* skin = CurrentSkin();
    // As with buying, a click on a hidden button is ignored, so a skin is put on only from the
    // state that shows this button.
    if (!skin || !IsShown(_selectButton))
        return;
    if (DeviceDataContainer* data = FocusedDeviceData())
        data->SetDeviceSkin(skin->ID());
    if (PhoneScreenManager* manager = ScreenManager.Get())
        if (Phone* phone = manager->Phone())
            phone->HideFast();
}

void PhoneDevicesScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_deviceSelector", _deviceSelector);
    visitor.Field("_skinSelector", _skinSelector);
    visitor.Field("_deviceNameLocalizer", _deviceNameLocalizer);
    visitor.Field("_skinNameLocalizer", _skinNameLocalizer);
    visitor.Field("_levelRequirementLocalizer", _levelRequirementLocalizer);
    visitor.Field("_priceText", _priceText);
    visitor.Field("_deviceImageContainer", _deviceImageContainer);
    visitor.Field("_deviceImage", _deviceImage);
    visitor.Field("_buyButton", _buyButton);
    visitor.Field("_buyTextPanel", _buyTextPanel);
    visitor.Field("_selectButton", _selectButton);
    visitor.Field("_selectTextPanel", _selectTextPanel);
    visitor.Field("_alreadySelectedButtonPanel", _alreadySelectedButtonPanel);
    visitor.Field("_alreadySelectedTextPanel", _alreadySelectedTextPanel);
    visitor.Field("_unableToBuyButtonPanel", _unableToBuyButtonPanel);
    visitor.Field("_unableToBuyTextPanel", _unableToBuyTextPanel);
    visitor.Field("_lockedUntilLevelTextPanel", _lockedUntilLevelTextPanel);
}

} // namespace PhoneUI::Devices
