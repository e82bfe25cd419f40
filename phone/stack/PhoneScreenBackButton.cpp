#include "phone/stack/PhoneScreenBackButton.h"

#include "phone/stack/AbstractPhoneScreen.h"
#include "phone/stack/PhoneDropdownKeys.h"

#include "engine/core/GameObject.h"
#include "screens/framework/ScreenManager.h"

void PhoneScreenBackButton::OnFrame()
{
    AbstractPhoneButton::OnFrame();
    if (!ScreenManager::IsAndroidBackButtonDownForPhone())
        return;
    // The key closes an open list of the app first (the list's keys do that), not the app.
    const AbstractPhoneScreen* screen = gameObject().GetComponentInParent<AbstractPhoneScreen>();
    if (!screen || !PhoneDropdownKeys::IsAnyListOpenBelow(screen->gameObject())) {
        AnimateTap();
        HandleTap();
    }
}
