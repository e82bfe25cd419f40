#pragma once

#include "engine/core/RunEvent.h"
#include "hud/dialogue/DialogueEvent.h"
#include "hud/dialogue/DialogueMetadata.h"
#include "hud/dialogue/DialogueTree.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Runs the dialogues: a dialogue is a group of terms in the term table ("group/tutorial/hello/0",
// "group/tutorial/hello/1", ...), each term one line. The runner only names the next line; the boxes
// listening to its notifications show it and call Continue once the player has read it.
class DialogueSystem {
public:
    using Event = DialogueEvent;
    using Metadata = DialogueMetadata;
    using Tree = DialogueTree;

    // Starts the dialogue of a term group, lower-cased, with or without its trailing '/'. True when it
    // started; refusals (a dialogue already running, a group without terms) are logged errors.
    // `withLastGrant` (if any) is called once, in the save step of the group's last line that grants
    // something (ParseMetadata), at once when no line has a grant left to give, or at the end of the
    // dialogue if that line was never read; never for a refused or an abandoned dialogue.
    static bool StartDialogue(std::string_view group, std::function<void()> withLastGrant = {});
    // The keys of a term group's lines in table order (the group lower-cased, with or without its
    // trailing '/'); none for a group without terms.
    static std::vector<std::string> LineKeys(std::string_view group);
    // Asks the boxes to make ready to show a group's lines (OnDialoguePrepareEvent), so that the first
    // show of the dialogue does less; nothing for a group without terms.
    static void PrepareDialogue(std::string_view group);
    // Shows the next line, or ends the dialogue after the last: the runner is idle again before the
    // end notification, so a listener of the end can start the next dialogue.
    static void Continue();
    static bool IsRunning();
    // The running dialogue, or null.
    static const DialogueTree* CurrentTree();

    static void RunEvent(Event event);

    // Reads a line's metadata tokens. Progress flags take effect at once; the stars, gifts and items
    // of "stars:", "gifts:" and "item:" tokens are granted the first time the line `nodeKey` is read
    // in this save (the save remembers the line), and announced to the HUD.
    static Metadata ParseMetadata(std::string_view metadata, std::string_view nodeKey);

    static inline engine::RunEvent<> OnDialogueStartedEvent;
    static inline engine::RunEvent<const std::string&> OnDialogueMessageEvent;
    static inline engine::RunEvent<> OnDialogueEndedEvent;
    // The line keys of a dialogue that may start soon.
    static inline engine::RunEvent<const std::vector<std::string>&> OnDialoguePrepareEvent;
};
