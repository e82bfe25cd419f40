#pragma once

#include "engine/core/Routine.h"
#include "hud/dialogue/DialogueCharacterMood.h"
#include "hud/dialogue/DialogueEvent.h"

#include <string>

// What one dialogue line's metadata tokens ask for (see DialogueSystem::ParseMetadata).
struct DialogueMetadata {
    std::string imageName;
    DialogueCharacterMood mood = DialogueCharacterMood::Normal;
    DialogueEvent immediateEvent = DialogueEvent::None;
    DialogueEvent afterEvent = DialogueEvent::None;
    // The PlayerInput::Button to press for the player; -1 for none.
    int _button = -1;

    // Presses the scripted button, if any: 0.5 s of scaled time, the press, another 0.5 s. Ends at
    // once without a button. The routine keeps its own copy of the button.
    engine::Routine Play() const;

    friend bool operator==(const DialogueMetadata&, const DialogueMetadata&) = default;
};
