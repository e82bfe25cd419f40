/*
 * Finds a message's dialogue group by walking the authored pairs in order, so of two pairs with
 * one id the earlier wins.
 */
#include "hud/messages/TextMessageReference.h"

#include "engine/core/FieldVisitor.h"

std::string TextMessageReference::GetDialogueLocGroup(TextMessageID id) const
{
    for (const DialoguePair& pair : _dialogues) {
        if (pair.key == id)
            return pair.locGroup;
    }
    return {};
}

void TextMessageReference::Fields(engine::FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_dialogues", _dialogues);
}
