#pragma once

#include "foundation/EnumUtils.h"

#include <array>

// What a dialogue line can ask the game to do: when its line starts ("event:") or once the message
// box has closed ("event_after:").
enum class DialogueEvent : int {
    None = 0,
    Show_Notification_Permissions = 1000,
    Show_Mic_Permissions = 1001,
};

constexpr auto EnumEntries(DialogueEvent)
{
    using enum DialogueEvent;
    return std::to_array<EnumEntry<DialogueEvent>>({
        { None, "None" },
        { Show_Notification_Permissions, "Show_Notification_Permissions" },
        { Show_Mic_Permissions, "Show_Mic_Permissions" },
    });
}
