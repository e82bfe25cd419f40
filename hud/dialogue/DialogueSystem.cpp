/*
 * Runs one dialogue at a time over the localisation keys of a group. StartDialogue builds the tree
 * and raises the started event, then each Continue raises the message event with one line's key,
 * until a call finds no line left and raises the ended event. Whoever shows a line passes its
 * metadata to ParseMetadata, which returns the presentation settings and also applies the line's
 * flags and grants. The runner state ties the two together: it holds the starter's record until
 * the last granting line is parsed, or at the latest until the dialogue ends.
 */
#include "hud/dialogue/DialogueSystem.h"

#include "data/progression/ItemReceipt.h"
#include "data/progression/PlayerReminderData.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/ConsumableItemID.h"
#include "data/vocabulary/EnumText.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"

#include <charconv>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The tree is present exactly while isRunning is true; StartDialogue and Continue change the two
// together. An empty lastGrantNode means that no record is waiting on a line.
struct RunnerState {
    std::optional<DialogueTree> tree;
    bool isRunning = false;
    // What the running dialogue's starter records with its last granting line, and that line.
    std::function<void()> withLastGrant;
    std::string lastGrantNode;
};

engine::RunLocal<RunnerState> state;

// Returns a view into the caller's text, so that text must outlive the result. Text made only of
// blanks gives an empty view.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The text after the first occurrence of `marker` (the token is known to contain it), trimmed.
std::string_view Rest(std::string_view token, std::string_view marker) { return Trim(token.substr(token.find(marker) + marker.size())); }

// The number must fill the whole text: "12" gives 12 and "-2" gives -2, while "3x", "+3", an empty
// text and a value too large for int give none.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A member of the enumeration named (in any case) or numbered by `text`; none for an unknown name.
template<NamedEnum T> std::optional<T> MemberNamed(std::string_view text)
{
    // Only the member's name is lower-cased here, so the text must already be lower case to match.
    // ParseMetadata and GrantsSomething see to that by lower-casing the metadata first.
    for (T value : EnumUtils<T>::GetValues()) {
        if (LowerCaseName(value) == text)
            return value;
    }
    // A number counts only if the enumeration defines it: 1001 is a DialogueEvent, 5 is not.
    if (auto number = WholeNumber(text)) {
        auto value = static_cast<T>(*number);
        if (EnumUtils<T>::IsDefined(value))
            return value;
    }
    return std::nullopt;
}

// A spelled-out "none" is treated like an unknown name, so it leaves the metadata's default and
// logs nothing.
std::optional<DialogueEvent> ReadEvent(std::string_view rest)
{
    auto event = MemberNamed<DialogueEvent>(rest);
    if (!event || *event == DialogueEvent::None)
        return std::nullopt;
    return event;
}

// Reads words in any order: "revive 3" and "3 revive" both mean three, and "revive" alone means
// one. Unknown words are skipped, and of several numbers or names the last one wins.
std::optional<ItemReceipt> ReadItemToken(std::string_view rest)
{
    int count = 1;
    ConsumableItemID item = ConsumableItemID::None;
    std::size_t at = 0;
    while (at < rest.size()) {
        const std::size_t end = std::min(rest.find(' ', at), rest.size());
        const std::string_view word = rest.substr(at, end - at);
        // Steps past the blank. After the last word this lands beyond the end, which stops the
        // loop.
        at = end + 1;
        if (word.empty())
            continue;
        // A number is always the count and never an item's numeric value, although MemberNamed
        // would accept it as one.
        if (auto number = WholeNumber(word))
            count = *number;
        else if (auto named = MemberNamed<ConsumableItemID>(word); named && !WholeNumber(word))
            item = *named;
    }
    if (item == ConsumableItemID::None || count <= 0)
        return std::nullopt;
    return ItemReceipt::Consumable(item, count);
}

// The grant of one token ("gifts:", "stars:", "item:"), or none for any other token.
std::optional<ItemReceipt> ReadGrant(std::string_view token)
{
    if (token.find("gifts:") != std::string_view::npos) {
        if (auto count = WholeNumber(Rest(token, "gifts:")); count && *count > 0)
            return ItemReceipt::Gifts(*count);
    } else if (token.find("stars:") != std::string_view::npos) {
        if (auto count = WholeNumber(Rest(token, "stars:")); count && *count > 0)
            return ItemReceipt::Stars(*count);
    } else if (token.find("item:") != std::string_view::npos) {
        return ReadItemToken(Rest(token, "item:"));
    }
    return std::nullopt;
}

// Asked separately from ReadGrant so that a grant token with a bad amount, such as "gifts:0", is
// still taken as a grant token that yields nothing, and does not go on to be tried as a mood.
bool IsGrantToken(std::string_view token)
{
    return token.find("gifts:") != std::string_view::npos || token.find("stars:") != std::string_view::npos
        || token.find("item:") != std::string_view::npos;
}

// Calls `visit` with each trimmed, non-empty comma-separated token of the lower-cased metadata.
template<typename Visit> void ForEachToken(const std::string& text, Visit visit)
{
    // "happy,,gifts:2" visits "happy" and "gifts:2". The end is set to the text's size when no
    // comma is left, so the next start is one beyond it and the loop stops; an empty text makes
    // one pass and visits nothing.
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string_view token = Trim(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (!token.empty())
            visit(token);
    }
}

bool GrantsSomething(std::string_view metadataText)
{
    bool grants = false;
    // Uses the same reader as ParseMetadata, so a line counts as granting only if parsing it would
    // yield a receipt. Nothing is applied here.
    ForEachToken(LowerCase(metadataText), [&grants](std::string_view token) { grants = grants || ReadGrant(token).has_value(); });
    return grants;
}

// Hands the starter's record over once: with the last granting line, or at the end of a dialogue
// whose line was never read.
void RecordWithLastGrant(RunnerState& runner)
{
    // Moved out and cleared before the call, so the record runs at most once even if it leads back
    // into this class.
    std::function<void()> record = std::move(runner.withLastGrant);
    runner.withLastGrant = nullptr;
    runner.lastGrantNode.clear();
    if (record)
        record();
}

} // namespace

// The closing slash keeps neighbours apart: "Intro" becomes "intro/", which takes "intro/01" but
// neither "intro2/01" nor a bare "intro/". The keys themselves are compared as they are, so only
// lower-case ones can match.
std::vector<std::string> DialogueSystem::LineKeys(std::string_view groupPath)
{
    std::string group = LowerCase(groupPath);
    if (group.empty() || group.back() != '/')
        group += '/';
    // One prefix test for the existence check and the nodes: a group is its keys that start with it.
    std::vector<std::string> nodes;
    for (std::string& key : Localizer::GetAllTermKeys()) {
        if (key.starts_with(group) && key.size() > group.size())
            nodes.push_back(std::move(key));
    }
    return nodes;
}

// Announces a group's lines without starting it: the runner state is untouched, and a group with
// no lines raises nothing.
void DialogueSystem::PrepareDialogue(std::string_view group)
{
    const std::vector<std::string> lines = LineKeys(group);
    if (!lines.empty())
        OnDialoguePrepareEvent.Raise(lines);
}

// Returns false, with the running dialogue untouched and withLastGrant not called, when a dialogue
// is already running or the group has no lines. On success the first line has already been raised
// by the time this returns.
bool DialogueSystem::StartDialogue(std::string_view groupPath, std::function<void()> withLastGrant)
{
    std::string group = LowerCase(groupPath);
    if (group.empty() || group.back() != '/')
        group += '/';

    RunnerState& runner = *state;
    if (runner.isRunning) {
        engine::Log::Error("[DialogueSystem] Dialogue System is already running!");
        return false;
    }

    std::vector<std::string> nodes = LineKeys(group);
    if (nodes.empty()) {
        engine::Log::Error("[DialogueSystem] Localizer does not contain data for group '" + group + "'");
        return false;
    }

    std::string lastGrant;
    for (const std::string& key : nodes)
        if (GrantsSomething(Localizer::GetTermMetadata(key)))
            lastGrant = key;

    // The whole state is in place before any event is raised, so a listener that asks IsRunning or
    // calls Continue from inside the started event finds a working dialogue.
    runner.tree.emplace(std::move(nodes));
    runner.isRunning = true;
    runner.withLastGrant = std::move(withLastGrant);
    runner.lastGrantNode = lastGrant;
    // Nothing left to grant: the record is written at once.
    if (lastGrant.empty() || PlayerData::Data().HasDialogueNodeBeenGranted(lastGrant))
        RecordWithLastGrant(runner);
    OnDialogueStartedEvent.Raise();
    Continue();
    return true;
}

// Raises the next line, or ends the dialogue when there is none. Ending therefore takes one call
// more than there are lines, counting the one made by StartDialogue. Does nothing when no dialogue
// runs.
void DialogueSystem::Continue()
{
    RunnerState& runner = *state;
    if (!runner.tree || !runner.isRunning)
        return;
    // A copy of the key, so it stays valid for the listeners even if one of them continues to the
    // end and the tree is destroyed.
    std::optional<std::string> node = runner.tree->CurrentNode();
    if (!node) {
        // The state is cleared before the ended event, so a listener can start the next dialogue
        // at once. The old record is handed over before that event too, or it would be mixed up
        // with the new dialogue's.
        runner.tree.reset();
        runner.isRunning = false;
        RecordWithLastGrant(runner);
        OnDialogueEndedEvent.Raise();
        return;
    }
    // The index moves on first, so that a listener that continues at once gets the next line.
    runner.tree->Continue();
    OnDialogueMessageEvent.Raise(*node);
}

bool DialogueSystem::IsRunning() { return state->isRunning; }

// Points into the runner's own state: null when nothing runs, and no longer valid once the
// dialogue has ended.
const DialogueTree* DialogueSystem::CurrentTree()
{
    const RunnerState& runner = *state;
    return runner.tree ? &*runner.tree : nullptr;
}

// ParseMetadata only reports events; it is up to its caller to pass them here at the right moment.
void DialogueSystem::RunEvent(Event event)
{
    if (event == Event::None)
        return;
    const std::string name = EnumUtils<Event>::ToString(event);
    engine::Log::Info("[DialogueSystem] Running Dialogue Event: " + name);
    switch (event) {
    case Event::Show_Notification_Permissions: PlayerReminderData::ShowPermissionsPopup(); break;
    case Event::Show_Mic_Permissions:
        PlayerInput::ShowMicPermissionsPopup();
        // Set as soon as the popup has been asked for, whatever the player answers.
        PlayerData::Data().SetProgressFlag(ProgressFlag::Mic_Introduction);
        break;
    default: engine::Log::Error("Event." + name + " has not been configured!"); break;
    }
}

// Not a pure parse: progress flags are set on every call, while grants are given once per nodeKey.
// An empty nodeKey has no mark to check, so its grants are given each time. Tokens that match
// nothing are ignored.
DialogueMetadata DialogueSystem::ParseMetadata(std::string_view metadataText, std::string_view nodeKey)
{
    DialogueMetadata metadata;
    std::vector<ItemReceipt> receipts;
    const std::string text = LowerCase(metadataText);

    ForEachToken(text, [&](std::string_view token) {
        // The first marker found decides how a token is read, and a plain word is tried as a mood
        // last. For a repeated setting, such as two images, the later token wins.
        if (token.find("image:") != std::string_view::npos) {
            metadata.imageName = std::string(Rest(token, "image:"));
        } else if (token.find("button:") != std::string_view::npos) {
            for (PlayerInput::Button button : { PlayerInput::Button::Left, PlayerInput::Button::Center, PlayerInput::Button::Right }) {
                if (token.find(LowerCaseName(button)) != std::string_view::npos) {
                    metadata._button = static_cast<int>(button);
                    break;
                }
            }
        } else if (token.find("event:") != std::string_view::npos) {
            if (auto event = ReadEvent(Rest(token, "event:"))) {
                metadata.immediateEvent = *event;
                engine::Log::Info("Event: " + EnumUtils<Event>::ToString(*event));
            }
        } else if (token.find("event_after:") != std::string_view::npos) {
            if (auto event = ReadEvent(Rest(token, "event_after:"))) {
                metadata.afterEvent = *event;
                engine::Log::Info("Event_After: " + EnumUtils<Event>::ToString(*event));
            }
        } else if (token.find("flag:") != std::string_view::npos) {
            // The first flag in enumeration order whose name occurs anywhere in the token is set,
            // and only that one.
            for (ProgressFlag flag : EnumUtils<ProgressFlag>::GetValues()) {
                if (flag != ProgressFlag::None && token.find(LowerCaseName(flag)) != std::string_view::npos) {
                    PlayerData::Data().SetProgressFlag(flag);
                    break;
                }
            }
        } else if (IsGrantToken(token)) {
            if (auto receipt = ReadGrant(token))
                receipts.push_back(*receipt);
        } else if (auto mood = MemberNamed<DialogueCharacterMood>(token); mood && !WholeNumber(token)) {
            metadata.mood = *mood;
        }
    });

    // The grants, the line's mark and what the dialogue's starter records with its last grant reach
    // the store in one write: a stop before it grants nothing and marks nothing, so the line grants
    // when it is read again; a stop after it never grants twice.
    PlayerData::SaveBatch step;
    if (!receipts.empty()) {
        PlayerData& player = PlayerData::Data();
        // A line already marked gives nothing when it is read again.
        if (nodeKey.empty() || !player.HasDialogueNodeBeenGranted(nodeKey)) {
            for (const ItemReceipt& receipt : receipts) {
                player.ProcessItemReceipt(receipt);
                if (Messenger::UI_ShowItemInHUD.HasListeners())
                    Messenger::UI_ShowItemInHUD.Raise(receipt);
            }
            if (!nodeKey.empty())
                player.RegisterDialogueNodeGranted(nodeKey);
        }
    }
    // Runs even when the line had been granted before, and while the batch above is still open, so
    // the starter's record joins the same write.
    RunnerState& runner = *state;
    if (!nodeKey.empty() && nodeKey == runner.lastGrantNode)
        RecordWithLastGrant(runner);
    return metadata;
}

engine::Routine DialogueMetadata::Play() const
{
    // A copy, so that the routine does not depend on this record outliving it.
    const int button = _button;
    // The lambda captures nothing and takes the button as a parameter, which the routine's frame
    // copies; a capture would die with the temporary lambda at the first wait.
    return [](int pressed) -> engine::Routine {
        if (pressed < 0)
            co_return;
        co_await engine::WaitForScaledSeconds(0.5f);
        Messenger::Input_PressButton.Raise(static_cast<PlayerInput::Button>(pressed));
        co_await engine::WaitForScaledSeconds(0.5f);
    }(button);
}
