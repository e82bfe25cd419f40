#pragma once

#include "engine/core/RunEvent.h"
#include "foundation/input/PlayerInput.h"

class BackgroundScene;
struct GiftResult;
class ItemReceipt;

// The game's event bus: one multicast callback per event. Listeners join when created and leave when
// destroyed; a raise calls every handler at once, in join order, and does nothing without listeners.
// A handler that throws ends that raise: it is logged, and the handlers after it are not called.
// The fields belong to the run: scene changes do not clear them, the run's end does.
class Messenger {
public:
    using _BackgroundScene_LoadUnload = engine::RunEvent<BackgroundScene&>;
    using _DeviceView_BatteryTabPulled = engine::RunEvent<int>;
    using _UI_UpdateCurrency = engine::RunEvent<bool>;
    using _UI_ShowExperienceModal = engine::RunEvent<int, int, int>;
    using _UI_ShowGiftOpened = engine::RunEvent<const GiftResult&>;
    using _UI_ShowItemInHUD = engine::RunEvent<const ItemReceipt&>;

    // Play has started in the main scene (once per main scene).
    static inline engine::RunEvent<> GameStart;
    static inline engine::RunEvent<> TransitionToBackgroundFromDevices;
    static inline engine::RunEvent<> TransitionToDevicesFromBackground;
    static inline _BackgroundScene_LoadUnload BackgroundScene_Loaded;
    static inline _BackgroundScene_LoadUnload BackgroundScene_Unloaded;
    // The device's slot index.
    static inline _DeviceView_BatteryTabPulled DeviceView_BatteryTabPulled;
    static inline engine::RunEvent<> AvatarData_Changed;
    static inline engine::RunEvent<> AvatarData_PreviewChanged;
    static inline engine::RunEvent<int> ProgressData_ExperienceGained;
    // A scripted one-frame press of the button.
    static inline engine::RunEvent<PlayerInput::Button> Input_PressButton;
    static inline engine::RunEvent<> Camera_ZoomIn;
    static inline engine::RunEvent<> UI_CreateStar;
    // Whether the counter bumps.
    static inline _UI_UpdateCurrency UI_UpdateCurrency;
    static inline engine::RunEvent<> UI_IncrementCurrencyByOne;
    // Level and experience within it before the gain, and the experience gained.
    static inline _UI_ShowExperienceModal UI_ShowExperienceModal;
    static inline engine::RunEvent<> UI_UpdateLevel;
    static inline _UI_ShowGiftOpened UI_ShowGiftOpened;
    static inline engine::RunEvent<> UI_ShowGiftReceived;
    static inline _UI_ShowItemInHUD UI_ShowItemInHUD;
    static inline engine::RunEvent<> Phone_Opened;
    static inline engine::RunEvent<> Phone_Closed;
    static inline engine::RunEvent<> Phone_Purchase_Success;
    static inline engine::RunEvent<> Phone_Purchase_Fail;
};
