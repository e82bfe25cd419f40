/*
 * Makes the HUD's button components and the background camera panel available by name.
 * AbstractUIButton is left out, being only the base of other buttons, and so is HudSlide, which is
 * a plain member of its owner and has its fields visited through that owner.
 */
#include "hud/buttons/RegisterHudButtonTypes.h"

#include "engine/core/TypeRegistry.h"
#include "hud/buttons/UIAdButton.h"
#include "hud/buttons/UIBackgroundCameraPanel.h"
#include "hud/buttons/UIButton.h"
#include "hud/buttons/UIDeviceButton.h"
#include "hud/buttons/UIGenericButton.h"
#include "hud/buttons/UIGiftButton.h"
#include "hud/buttons/UIHelpButton.h"
#include "hud/buttons/UIReviverButton.h"

void RegisterHudButtonTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<UIButton>("UIButton");
    TypeRegistry::Register<UIDeviceButton>("UIDeviceButton");
    TypeRegistry::Register<UIGenericButton>("UIGenericButton");
    TypeRegistry::Register<UIGiftButton>("UIGiftButton");
    TypeRegistry::Register<UIHelpButton>("UIHelpButton");
    TypeRegistry::Register<UIReviverButton>("UIReviverButton");
    TypeRegistry::Register<UIAdButton>("UIAdButton");
    TypeRegistry::Register<UIBackgroundCameraPanel>("UIBackgroundCameraPanel");
}
