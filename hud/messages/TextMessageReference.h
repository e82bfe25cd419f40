#pragma once

#include "data/vocabulary/TextMessageID.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

#include <string>
#include <vector>

// The authored table beside the text-message manager: which term group each message plays.
class TextMessageReference : public engine::Component {
public:
    struct DialoguePair {
        TextMessageID key = TextMessageID::None;
        std::string locGroup;

        void Fields(engine::FieldVisitor& visitor)
        {
            visitor.Field("key", key);
            visitor.Field("locGroup", locGroup);
        }
    };

    // The group of the first pair with that id; empty when none has it.
    std::string GetDialogueLocGroup(TextMessageID id) const;
    const std::vector<DialoguePair>& Dialogues() const { return _dialogues; }
    void SetDialogues(std::vector<DialoguePair> dialogues) { _dialogues = std::move(dialogues); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    std::vector<DialoguePair> _dialogues;
};
