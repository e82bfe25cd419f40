/*
 * Ties each concrete phone class to a string name in the engine's TypeRegistry. There is one
 * include for each registered type, so the two lists can be checked against each other: the
 * includes are sorted by path, while the calls start with the shared types and then go app by app.
 * A new phone type needs a line in both.
 */
#include "phone/RegisterPhoneTypes.h"

#include "phone/apps/avatar/PhoneAvatarScreen.h"
#include "phone/apps/avatar/PhoneAvatarScreenItemSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenItemSelectorButton.h"
#include "phone/apps/avatar/PhoneAvatarScreenPreview.h"
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelectorButton.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelectorButton.h"
#include "phone/apps/camera/PhoneCameraScreen.h"
#include "phone/apps/camera/PhoneCameraScreenCaptureButton.h"
#include "phone/apps/camera/PhoneCameraScreenCapturedPanel.h"
#include "phone/apps/camera/PhoneCameraScreenViewArrowButton.h"
#include "phone/apps/code/PhoneCodeScreen.h"
#include "phone/apps/creaturehistory/CreatureHistoryScreen.h"
#include "phone/apps/creaturehistory/CreatureHistoryScreenRow.h"
#include "phone/apps/creatures/PhoneCreaturesScreen.h"
#include "phone/apps/creatures/PhoneCreaturesScreenCreature.h"
#include "phone/apps/devices/PhoneDevicesScreen.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelectorButton.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelectorButton.h"
#include "phone/apps/eggs/PhoneEggScreenHint.h"
#include "phone/apps/eggs/PhoneEggsScreen.h"
#include "phone/apps/eggs/PhoneEggsScreenEgg.h"
#include "phone/apps/friends/PhoneFriendsScreen.h"
#include "phone/apps/gifts/PhoneGiftsScreen.h"
#include "phone/apps/help/PhoneHelpScreen.h"
#include "phone/apps/help/PhoneHelpScreenLinkButton.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/apps/home/PhoneHomeScreenAppButton.h"
#include "phone/apps/home/PhoneHomeScreenIconNumber.h"
#include "phone/apps/home/PhoneHomeScreenNameModal.h"
#include "phone/apps/items/PhoneItemsScreen.h"
#include "phone/apps/items/PhoneItemsScreenConsumableRow.h"
#include "phone/apps/notifications/PhoneNotificationsScreen.h"
#include "phone/apps/photos/PhonePhotosScreen.h"
#include "phone/apps/progress/PhoneProgressScreen.h"
#include "phone/apps/rewards/PhoneRewardScreenGroup.h"
#include "phone/apps/rewards/PhoneRewardScreenRow.h"
#include "phone/apps/rewards/PhoneRewardsScreen.h"
#include "phone/apps/room/PhoneRoomScreen.h"
#include "phone/apps/room/PhoneRoomScreenListElement.h"
#include "phone/apps/settings/PhoneSettingsScreen.h"
#include "phone/apps/settings/PhoneSettingsScreenAudio.h"
#include "phone/apps/settings/PhoneSettingsScreenDevice.h"
#include "phone/apps/settings/PhoneSettingsScreenReminders.h"
#include "phone/apps/settings/PhoneSettingsScreenRemindersRow.h"
#include "phone/apps/settings/PhoneSettingsScreenTimePicker.h"
#include "phone/apps/settings/PhoneSettingsScreenUI.h"
#include "phone/apps/settings/PhoneSettingsScreenVibration.h"
#include "phone/apps/social/PhoneSocialScreen.h"
#include "phone/apps/social/PhoneSocialScreenFollowPanel.h"
#include "phone/apps/social/PhoneSocialScreenTwitterLinkPanel.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/buttons/PhoneButtonSoundEffects.h"
#include "phone/shell/Phone.h"
#include "phone/shell/PhoneGraphicRaycaster.h"
#include "phone/shell/PhonePlayerPanel.h"
#include "phone/stack/PhoneDropdownKeys.h"
#include "phone/stack/PhoneScreenBackButton.h"
#include "phone/stack/PhoneScreenHeaderBar.h"
#include "phone/stack/PhoneScreenHelpButton.h"
#include "phone/stack/PhoneScreenListCursor.h"
#include "phone/stack/PhoneScreenManager.h"
#include "phone/stack/ScrollRectSnapper.h"

#include "engine/core/TypeRegistry.h"

// Each call stands alone and uses no result of an earlier one, so the grouping below is for the
// reader. The name is a separate literal, not derived from the template argument: renaming a class
// leaves its string as it was, and the compiler does not notice when the two differ.
void RegisterPhoneTypes()
{
    using engine::TypeRegistry;
    // The shared types, from here to PhoneGraphicRaycaster, live in the global namespace, so class
    // and string read the same. AbstractPhoneButton and AbstractPhoneScreen, which phone/Forward.h
    // also declares, get no name here; only concrete types are listed.
    TypeRegistry::Register<BasicPhoneButton>("BasicPhoneButton");
    TypeRegistry::Register<PhoneButtonSoundEffects>("PhoneButtonSoundEffects");
    TypeRegistry::Register<PhoneScreenManager>("PhoneScreenManager");
    TypeRegistry::Register<PhoneScreenHeaderBar>("PhoneScreenHeaderBar");
    TypeRegistry::Register<PhoneDropdownKeys>("PhoneDropdownKeys");
    TypeRegistry::Register<PhoneScreenBackButton>("PhoneScreenBackButton");
    TypeRegistry::Register<PhoneScreenHelpButton>("PhoneScreenHelpButton");
    TypeRegistry::Register<PhoneScreenListCursor>("PhoneScreenListCursor");
    // One of the few names without the "Phone" prefix, so a search by that prefix does not find
    // it.
    TypeRegistry::Register<ScrollRectSnapper>("ScrollRectSnapper");
    // This whole name is also the start of most others here, so a text search for it needs the
    // closing quote or whole-word matching.
    TypeRegistry::Register<Phone>("Phone");
    TypeRegistry::Register<PhonePlayerPanel>("PhonePlayerPanel");
    TypeRegistry::Register<PhoneGraphicRaycaster>("PhoneGraphicRaycaster");
    // From here on the types sit in a PhoneUI namespace for each app, and the string drops that
    // qualifier: PhoneUI::Home::PhoneHomeScreen is registered as "PhoneHomeScreen". Two classes of
    // the same name in different app namespaces would therefore ask for the same string, which is
    // why the app's name inside the class name matters.
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreen>("PhoneHomeScreen");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreenAppButton>("PhoneHomeScreenAppButton");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreenIconNumber>("PhoneHomeScreenIconNumber");
    TypeRegistry::Register<PhoneUI::Home::PhoneHomeScreenNameModal>("PhoneHomeScreenNameModal");
    // A selector and its button are separate types with separate entries; registering the selector
    // does not cover the button. Their names differ only in the ending, so check the template
    // argument and the string together when copying a line.
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreen>("PhoneDevicesScreen");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenDeviceSelector>("PhoneDevicesScreenDeviceSelector");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenDeviceSelectorButton>("PhoneDevicesScreenDeviceSelectorButton");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenSkinSelector>("PhoneDevicesScreenSkinSelector");
    TypeRegistry::Register<PhoneUI::Devices::PhoneDevicesScreenSkinSelectorButton>("PhoneDevicesScreenSkinSelectorButton");
    TypeRegistry::Register<PhoneUI::Items::PhoneItemsScreen>("PhoneItemsScreen");
    TypeRegistry::Register<PhoneUI::Items::PhoneItemsScreenConsumableRow>("PhoneItemsScreenConsumableRow");
    TypeRegistry::Register<PhoneUI::Gifts::PhoneGiftsScreen>("PhoneGiftsScreen");
    // The screen's name has the plural "Rewards", while its group and row have the singular
    // "Reward". The strings follow the classes exactly, so keep the difference when adding a part.
    TypeRegistry::Register<PhoneUI::Rewards::PhoneRewardsScreen>("PhoneRewardsScreen");
    TypeRegistry::Register<PhoneUI::Rewards::PhoneRewardScreenGroup>("PhoneRewardScreenGroup");
    TypeRegistry::Register<PhoneUI::Rewards::PhoneRewardScreenRow>("PhoneRewardScreenRow");
    // The settings screen and its parts are registered one by one, down to the reminder row and
    // the time picker. A new section needs its own entry beside these.
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreen>("PhoneSettingsScreen");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenAudio>("PhoneSettingsScreenAudio");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenDevice>("PhoneSettingsScreenDevice");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenUI>("PhoneSettingsScreenUI");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenVibration>("PhoneSettingsScreenVibration");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenReminders>("PhoneSettingsScreenReminders");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenRemindersRow>("PhoneSettingsScreenRemindersRow");
    TypeRegistry::Register<PhoneUI::Settings::PhoneSettingsScreenTimePicker>("PhoneSettingsScreenTimePicker");
    // From here to the progress screen, most apps have a single entry, their screen; help adds its
    // link button.
    TypeRegistry::Register<PhoneUI::Code::PhoneCodeScreen>("PhoneCodeScreen");
    TypeRegistry::Register<PhoneUI::Help::PhoneHelpScreen>("PhoneHelpScreen");
    TypeRegistry::Register<PhoneUI::Help::PhoneHelpScreenLinkButton>("PhoneHelpScreenLinkButton");
    TypeRegistry::Register<PhoneUI::Friends::PhoneFriendsScreen>("PhoneFriendsScreen");
    TypeRegistry::Register<PhoneUI::Notifications::PhoneNotificationsScreen>("PhoneNotificationsScreen");
    TypeRegistry::Register<PhoneUI::Photos::PhonePhotosScreen>("PhonePhotosScreen");
    TypeRegistry::Register<PhoneUI::Progress::PhoneProgressScreen>("PhoneProgressScreen");
    TypeRegistry::Register<PhoneUI::Room::PhoneRoomScreen>("PhoneRoomScreen");
    TypeRegistry::Register<PhoneUI::Room::PhoneRoomScreenListElement>("PhoneRoomScreenListElement");
    // Slot, sub-slot and item each have a selector and a button. The three selectors come first
    // and the three buttons follow in the same order, so another level would add one line to each
    // run, along with two includes.
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreen>("PhoneAvatarScreen");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenSlotSelector>("PhoneAvatarScreenSlotSelector");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenSubSlotSelector>("PhoneAvatarScreenSubSlotSelector");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenItemSelector>("PhoneAvatarScreenItemSelector");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenSlotSelectorButton>("PhoneAvatarScreenSlotSelectorButton");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenSubSlotSelectorButton>("PhoneAvatarScreenSubSlotSelectorButton");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenItemSelectorButton>("PhoneAvatarScreenItemSelectorButton");
    TypeRegistry::Register<PhoneUI::Avatar::PhoneAvatarScreenPreview>("PhoneAvatarScreenPreview");
    TypeRegistry::Register<PhoneUI::Camera::PhoneCameraScreen>("PhoneCameraScreen");
    // "CaptureButton" here and "CapturedPanel" below differ by one letter in the middle, which is
    // easy to miss when editing either string.
    TypeRegistry::Register<PhoneUI::Camera::PhoneCameraScreenCaptureButton>("PhoneCameraScreenCaptureButton");
    TypeRegistry::Register<PhoneUI::Camera::PhoneCameraScreenViewArrowButton>("PhoneCameraScreenViewArrowButton");
    TypeRegistry::Register<PhoneUI::Camera::PhoneCameraScreenCapturedPanel>("PhoneCameraScreenCapturedPanel");
    TypeRegistry::Register<PhoneUI::Social::PhoneSocialScreen>("PhoneSocialScreen");
    TypeRegistry::Register<PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel>("PhoneSocialScreenTwitterLinkPanel");
    TypeRegistry::Register<PhoneUI::Social::PhoneSocialScreenFollowPanel>("PhoneSocialScreenFollowPanel");
    TypeRegistry::Register<PhoneUI::Eggs::PhoneEggsScreen>("PhoneEggsScreen");
    TypeRegistry::Register<PhoneUI::Eggs::PhoneEggsScreenEgg>("PhoneEggsScreenEgg");
    // Singular "Egg" in this class and its string, against "Eggs" in the two entries above.
    TypeRegistry::Register<PhoneUI::Eggs::PhoneEggScreenHint>("PhoneEggScreenHint");
    // These two are the only types from a PhoneUI namespace whose names do not start with "Phone";
    // the strings keep the class names without adding the prefix.
    TypeRegistry::Register<PhoneUI::CreatureHistory::CreatureHistoryScreen>("CreatureHistoryScreen");
    TypeRegistry::Register<PhoneUI::CreatureHistory::CreatureHistoryScreenRow>("CreatureHistoryScreenRow");
    // Separate from the creature history entries above: another namespace, another screen, and a
    // part with its own registration.
    TypeRegistry::Register<PhoneUI::Creatures::PhoneCreaturesScreen>("PhoneCreaturesScreen");
    TypeRegistry::Register<PhoneUI::Creatures::PhoneCreaturesScreenCreature>("PhoneCreaturesScreenCreature");
}
