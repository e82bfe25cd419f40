#include "phone/RegisterPhoneTypes.h"

#include "phone/apps/devices/PhoneDevicesScreen.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelectorButton.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelectorButton.h"
#include "phone/apps/gifts/PhoneGiftsScreen.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/apps/home/PhoneHomeScreenAppButton.h"
#include "phone/apps/home/PhoneHomeScreenIconNumber.h"
#include "phone/apps/home/PhoneHomeScreenNameModal.h"
#include "phone/apps/items/PhoneItemsScreen.h"
#include "phone/apps/items/PhoneItemsScreenConsumableRow.h"
#include "phone/apps/rewards/PhoneRewardScreenGroup.h"
#include "phone/apps/rewards/PhoneRewardScreenRow.h"
#include "phone/apps/rewards/PhoneRewardsScreen.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/buttons/PhoneButtonSoundEffects.h"
#include "phone/shell/Phone.h"
#include "phone/shell/PhoneGraphicRaycaster.h"
#include "phone/shell/PhonePlayerPanel.h"
#include "phone/stack/PhoneScreenBackButton.h"
#include "phone/stack/PhoneScreenHeaderBar.h"
#include "phone/stack/PhoneScreenHelpButton.h"
#include "phone/stack/PhoneScreenListCursor.h"
#include "phone/stack/PhoneScreenManager.h"
#include "phone/stack/ScrollRectSnapper.h"

#include "engine/core/TypeRegistry.h"

void RegisterPhoneTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<BasicPhoneButton>("BasicPhoneButton");
    TypeRegistry::Register<PhoneButtonSoundEffects>("PhoneButtonSoundEffects");
    TypeRegistry::Register<PhoneScreenManager>("PhoneScreenManager");
    TypeRegistry::Register<PhoneScreenHeaderBar>("PhoneScreenHeaderBar");
    TypeRegistry::Register<PhoneScreenBackButton>("PhoneScreenBackButton");
    TypeRegistry::Register<PhoneScreenHelpButton>("PhoneScreenHelpButton");
    TypeRegistry::Register<PhoneScreenListCursor>("PhoneScreenListCursor");
    TypeRegistry::Register<ScrollRectSnapper>("ScrollRectSnapper");
    TypeRegistry::Register<Phone>("Phone");
    TypeRegistry::Register<PhonePlayerPanel>("PhonePlayerPanel");
    TypeRegistry::Register<PhoneGraphicRaycaster>("PhoneGraphicRaycaster");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreen>("PhoneHomeScreen");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreenAppButton>("PhoneHomeScreenAppButton");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreenIconNumber>("PhoneHomeScreenIconNumber");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreenNameModal>("PhoneHomeScreenNameModal");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreen>("PhoneDevicesScreen");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenDeviceSelector>("PhoneDevicesScreenDeviceSelector");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenDeviceSelectorButton>("PhoneDevicesScreenDeviceSelectorButton");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenSkinSelector>("PhoneDevicesScreenSkinSelector");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenSkinSelectorButton>("PhoneDevicesScreenSkinSelectorButton");
    TypeRegistry::Register<PhoneUI::Items::PhoneItemsScreen>("PhoneItemsScreen");
    TypeRegistry::Register<PhoneUI::Items::PhoneItemsScreenConsumableRow>("PhoneItemsScreenConsumableRow");
    TypeRegistry::Register<PhoneUI::Gifts::PhoneGiftsScreen>("PhoneGiftsScreen");
    TypeRegistry::Register<PhoneUI::Rewards::PhoneRewardsScreen>("PhoneRewardsScreen");
    TypeRegistry::Register<PhoneUI::Rewards::PhoneRewardScreenGroup>("PhoneRewardScreenGroup");
    TypeRegistry::Register<PhoneUI::Rewards::PhoneRewardScreenRow>("PhoneRewardScreenRow");
}
