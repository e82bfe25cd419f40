/*
 * Enters the HUD's panels, item rows and goal list in the type registry, pairing each class with
 * the string it is looked up by. Register is a template over the class, which is why the header of
 * each registered class is included here. A new component needs both its include and its line
 * below.
 */
#include "hud/panels/RegisterHudPanelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "hud/goals/UIGoalList.h"
#include "hud/goals/UIGoalListRow.h"
#include "hud/items/UIItemRowAvatar.h"
#include "hud/items/UIItemRowBackground.h"
#include "hud/items/UIItemRowConsumable.h"
#include "hud/items/UIItemRowDevice.h"
#include "hud/items/UIItemRowDeviceSlot.h"
#include "hud/items/UIItemRowEgg.h"
#include "hud/items/UIItemRowGift.h"
#include "hud/items/UIItemRowStars.h"
#include "hud/panels/UIDeviceCarousel.h"
#include "hud/panels/UIDeviceCarouselDot.h"
#include "hud/panels/UINotificationCountIcon.h"
#include "hud/panels/UIPlayerCurrencyPanel.h"
#include "hud/panels/UIPlayerDeviceInfo.h"
#include "hud/panels/UIPlayerGiftIconPanel.h"
#include "hud/panels/UIPlayerItemsPanel.h"
#include "hud/panels/UIPlayerLevelPanel.h"
#include "hud/panels/UIPlayerMoodPanel.h"
#include "hud/panels/UIStarsPanel.h"
#include "hud/panels/UIStarsPanelStar.h"

void RegisterHudPanelTypes()
{
    using engine::TypeRegistry;
    // The string is written out by hand and is not tied to the class: renaming the class leaves it
    // as it was, and data stored under that name depends on it staying so.
    TypeRegistry::Register<UIPlayerCurrencyPanel>("UIPlayerCurrencyPanel");
    TypeRegistry::Register<UIPlayerLevelPanel>("UIPlayerLevelPanel");
    TypeRegistry::Register<UIPlayerMoodPanel>("UIPlayerMoodPanel");
    TypeRegistry::Register<UIPlayerGiftIconPanel>("UIPlayerGiftIconPanel");
    TypeRegistry::Register<UINotificationCountIcon>("UINotificationCountIcon");
    TypeRegistry::Register<UIPlayerItemsPanel>("UIPlayerItemsPanel");
    TypeRegistry::Register<UIStarsPanel>("UIStarsPanel");
    TypeRegistry::Register<UIStarsPanelStar>("UIStarsPanelStar");
    // The carousel makes its dots by copying a template component, so the dot is a type of its own
    // and is registered beside it.
    TypeRegistry::Register<UIDeviceCarousel>("UIDeviceCarousel");
    TypeRegistry::Register<UIDeviceCarouselDot>("UIDeviceCarouselDot");
    TypeRegistry::Register<UIPlayerDeviceInfo>("UIPlayerDeviceInfo");
    // Each kind of item row is a separate class and has its own entry; registering one does not
    // cover the others.
    TypeRegistry::Register<UIItemRowConsumable>("UIItemRowConsumable");
    TypeRegistry::Register<UIItemRowGift>("UIItemRowGift");
    TypeRegistry::Register<UIItemRowDevice>("UIItemRowDevice");
    TypeRegistry::Register<UIItemRowAvatar>("UIItemRowAvatar");
    TypeRegistry::Register<UIItemRowBackground>("UIItemRowBackground");
    TypeRegistry::Register<UIItemRowEgg>("UIItemRowEgg");
    TypeRegistry::Register<UIItemRowDeviceSlot>("UIItemRowDeviceSlot");
    TypeRegistry::Register<UIItemRowStars>("UIItemRowStars");
    // The goal list and its row are likewise two entries.
    TypeRegistry::Register<UIGoalList>("UIGoalList");
    TypeRegistry::Register<UIGoalListRow>("UIGoalListRow");
}
