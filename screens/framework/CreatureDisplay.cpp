/*
 * Ends a screen's use of the creature display by undoing its mood override, visibility and
 * position offset.
 */
#include "screens/framework/CreatureDisplay.h"

#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"

void HideCreatureDisplay(::Device* device)
{
    if (CreatureManager* view = device ? device->CreatureDisplay() : nullptr) {
        view->IsMoodOverridden = false;
        view->SetVisible(false);
        view->ResetPositionOffset();
    }
}
