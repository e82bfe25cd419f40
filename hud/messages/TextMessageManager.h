#pragma once

#include "data/vocabulary/TextMessageID.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"

#include <span>

class TextMessageReference;

// The main scene's tutorial and help messages: maps each message id to its dialogue (a term group),
// starts it in the message box and records in the save that the player has seen it. Tutorials play
// once per save; help plays whenever it is asked for. While it lives it answers the device screens'
// message slots.
class TextMessageManager : public AbstractBehaviour {
public:
    // The first manager created, until it is destroyed; null outside the main scene.
    static TextMessageManager* Instance();

    // Starts the message's dialogue and records it as viewed (in the write of its last grant, for a
    // dialogue that grants something); false, recording nothing, for None, while another dialogue
    // runs, for an id without a group or when the runner refuses the group.
    bool TryPlayMessage(TextMessageID id);
    // TryPlayMessage whether or not the message was viewed before (help buttons).
    bool PlayMessage(TextMessageID id);
    // False without a word when the save lists the message as viewed; else TryPlayMessage.
    bool PlayMessageOnce(TextMessageID id);
    // False unless every prerequisite was viewed; then PlayMessageOnce(id).
    bool PlayMessageOnce(TextMessageID id, std::span<const TextMessageID> prerequisites);
    // Has the message box make ready to show the message's lines (their glyphs rasterised), so that its
    // first show does less; nothing for an id without a group.
    void PrepareMessage(TextMessageID id) const;
    static bool HasMessageBeenViewed(TextMessageID id);
    static bool IsRunning();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<TextMessageReference> _reference;
};
