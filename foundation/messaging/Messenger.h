#pragma once

#include "data/progression/PlayerGiftData.h"
#include "engine/core/Event.h"
#include "foundation/input/PlayerInput.h"

class BackgroundScene;
class ItemReceipt;

// The game's event bus: one multicast callback per event. Listeners join when created and leave when
// destroyed; a raise calls every handler at once, in join order, and does nothing without listeners.
// The fields live for the whole run; scene changes do not clear them.
class Messenger {
public:
    using _BackgroundScene_LoadUnload = engine::Event<BackgroundScene&>;
    using _DeviceView_BatteryTabPulled = engine::Event<int>;
    using _UI_UpdateCurrency = engine::Event<bool>;
    using _UI_ShowExperienceModal = engine::Event<int, int, int>;
    using _UI_ShowGiftOpened = engine::Event<const PlayerGiftData::GiftResult&>;
    using _UI_ShowItemInHUD = engine::Event<const ItemReceipt&>;

    // Play has started in the main scene (once per main scene).
    static inline engine::Event<> GameStart;
    static inline engine::Event<> TransitionToBackgroundFromDevices;
    static inline engine::Event<> TransitionToDevicesFromBackground;
    static inline _BackgroundScene_LoadUnload BackgroundScene_Loaded;
    static inline _BackgroundScene_LoadUnload BackgroundScene_Unloaded;
    // The device's slot index.
    static inline _DeviceView_BatteryTabPulled DeviceView_BatteryTabPulled;
    static inline engine::Event<> AvatarData_Changed;
    static inline engine::Event<> AvatarData_PreviewChanged;
    static inline engine::Event<int> ProgressData_ExperienceGained;
    // A scripted one-frame press of the button.
    static inline engine::Event<PlayerInput::Button> Input_PressButton;
    static inline engine::Event<> Camera_ZoomIn;
    static inline engine::Event<> UI_CreateStar;
    // Whether the counter bumps.
    static inline _UI_UpdateCurrency UI_UpdateCurrency;
    static inline engine::Event<> UI_IncrementCurrencyByOne;
    // Level and experience within it before the gain, and the experience gained.
    static inline _UI_ShowExperienceModal UI_ShowExperienceModal;
    static inline engine::Event<> UI_UpdateLevel;
    static inline _UI_ShowGiftOpened UI_ShowGiftOpened;
    static inline engine::Event<> UI_ShowGiftReceived;
    static inline _UI_ShowItemInHUD UI_ShowItemInHUD;
    static inline engine::Event<> Phone_Opened;
    static inline engine::Event<> Phone_Closed;
    static inline engine::Event<> Phone_Purchase_Success;
    static inline engine::Event<> Phone_Purchase_Fail;
};
