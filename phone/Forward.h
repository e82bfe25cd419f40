#pragma once

// The phone's screens and buttons that headers pass by reference, pointer or Ref.
class AbstractPhoneButton;
class AbstractPhoneScreen;
class BasicPhoneButton;
class PhoneScreenManager;
class ScrollRectSnapper;

namespace PhoneUI::Avatar {
class PhoneAvatarScreenItemSelector;
class PhoneAvatarScreenSubSlotSelector;
} // namespace PhoneUI::Avatar

namespace PhoneUI::Devices {
class PhoneDevicesScreenSkinSelector;
} // namespace PhoneUI::Devices
