#pragma once

#include "data/vocabulary/TextMessageID.h"

// The device screens' front for the HUD's text messages, dialogue and experience window (the
// TextMessageManager, DialogueSystem and UIExperienceModal of the HUD), answered through the slots of
// DeviceServices and AudioQueries. Without a HUD nothing plays, so no message is recorded as viewed,
// and no dialogue or window is running.
class TextMessages {
public:
    // False for None, while a dialogue runs, or when the message has no dialogue; true once it plays.
    static bool TryPlayMessage(TextMessageID id);
    // TryPlayMessage whether or not the message was viewed before (help can play again and again).
    static bool PlayMessage(TextMessageID id);
    // False without playing when the save records the message as viewed; else TryPlayMessage.
    static bool PlayMessageOnce(TextMessageID id);
    // A text message or any other dialogue runs.
    static bool IsRunning();
    // At least one experience or level-up window is open.
    static bool IsExperienceModalVisible();
};
