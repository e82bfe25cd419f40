#include "phone/stack/PhoneScreenBackButton.h"

#include "screens/framework/ScreenManager.h"

void PhoneScreenBackButton::OnFrame()
{
    AbstractPhoneButton::OnFrame();
    if (ScreenManager::IsAndroidBackButtonDownForPhone()) {
        AnimateTap();
        HandleTap();
    }
}
