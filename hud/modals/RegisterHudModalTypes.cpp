/*
 * Enters the HUD's modal panels, windows and gift item components in the engine's type registry,
 * so that one call makes all of them known by name.
 */
#include "hud/modals/RegisterHudModalTypes.h"

#include "engine/core/TypeRegistry.h"
#include "hud/modals/GiftModelView.h"
#include "hud/modals/ItemModelGift.h"
#include "hud/modals/UIDoublerModal.h"
#include "hud/modals/UIDoublerPanel.h"
#include "hud/modals/UIExperienceModal.h"
#include "hud/modals/UIExperienceModalLevelUpPanel.h"
#include "hud/modals/UIExperiencePanel.h"
#include "hud/modals/UIGiftPanel.h"
#include "hud/modals/UIGiftPanelModalOpened.h"
#include "hud/modals/UIGiftPanelModalReceived.h"
#include "hud/modals/UIRateGameModal.h"
#include "hud/modals/UIRateGamePanel.h"

// Each string repeats the class name beside it as a separate literal, which the compiler does not
// compare with the type: renaming a class leaves its registered name as it was. A component left
// out of the list is not registered by this call, so a new one needs both its include and its own
// line.
void RegisterHudModalTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<UIDoublerPanel>("UIDoublerPanel");
    TypeRegistry::Register<UIDoublerModal>("UIDoublerModal");
    TypeRegistry::Register<UIExperiencePanel>("UIExperiencePanel");
    TypeRegistry::Register<UIExperienceModal>("UIExperienceModal");
    TypeRegistry::Register<UIExperienceModalLevelUpPanel>("UIExperienceModalLevelUpPanel");
    TypeRegistry::Register<UIGiftPanel>("UIGiftPanel");
    TypeRegistry::Register<UIGiftPanelModalReceived>("UIGiftPanelModalReceived");
    TypeRegistry::Register<UIGiftPanelModalOpened>("UIGiftPanelModalOpened");
    TypeRegistry::Register<ItemModelGift>("ItemModelGift");
    TypeRegistry::Register<GiftModelView>("GiftModelView");
    TypeRegistry::Register<UIRateGamePanel>("UIRateGamePanel");
    TypeRegistry::Register<UIRateGameModal>("UIRateGameModal");
}
