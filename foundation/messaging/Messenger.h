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
    // Play has started in the main scene (once per main scene).
    static inline engine::RunEvent<> GameStart;
    static inline engine::RunEvent<> TransitionToBackgroundFromDevices;
    static inline engine::RunEvent<> TransitionToDevicesFromBackground;
    static inline engine::RunEvent<BackgroundScene&> BackgroundScene_Loaded;
    static inline engine::RunEvent<BackgroundScene&> BackgroundScene_Unloaded;
    // The device's slot index.
    static inline engine::RunEvent<int> DeviceView_BatteryTabPulled;
    static inline engine::RunEvent<> AvatarData_Changed;
    static inline engine::RunEvent<> AvatarData_PreviewChanged;
    static inline engine::RunEvent<int> ProgressData_ExperienceGained;
    // A scripted one-frame press of the button.
    static inline engine::RunEvent<PlayerInput::Button> Input_PressButton;
    static inline engine::RunEvent<> Camera_ZoomIn;
    static inline engine::RunEvent<> UI_CreateStar;
    // Whether the counter bumps.
    static inline engine::RunEvent<bool> UI_UpdateCurrency;
    static inline engine::RunEvent<> UI_IncrementCurrencyByOne;
    // Level and experience within it before the gain, and the experience gained.
    static inline engine::RunEvent<int, int, int> UI_ShowExperienceModal;
    static inline engine::RunEvent<> UI_UpdateLevel;
    static inline engine::RunEvent<const GiftResult&> UI_ShowGiftOpened;
    static inline engine::RunEvent<> UI_ShowGiftReceived;
    static inline engine::RunEvent<const ItemReceipt&> UI_ShowItemInHUD;
    static inline engine::RunEvent<> Phone_Opened;
    static inline engine::RunEvent<> Phone_Closed;
    static inline engine::RunEvent<> Phone_Purchase_Success;
    static inline engine::RunEvent<> Phone_Purchase_Fail;
};
