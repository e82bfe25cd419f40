/*
 * Each frame, the return button, recognised by its object's name, turns a press of the platform
 * back key into an animated tap.
 */
#include "phone/apps/home/PhoneHomeScreenAppButton.h"

#include "engine/core/GameObject.h"
#include "screens/framework/ScreenManager.h"

namespace PhoneUI::Home {

void PhoneHomeScreenAppButton::OnFrame()
{
    AbstractPhoneButton::OnFrame();
    if (gameObject().Name() == RETURN_BUTTON_NAME && ::ScreenManager::IsAndroidBackButtonDownForPhone()) {
        AnimateTap();
        HandleTap();
    }
}

} // namespace PhoneUI::Home
