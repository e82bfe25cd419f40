/*
 * Turns message ids into dialogues and records them as viewed. The first manager created registers
 * itself and fills the service slots; its destruction empties both again. The play methods all end
 * in TryPlayMessage, which finds the group in the table beside the manager and hands
 * DialogueSystem a callback that writes the view to the save. Whether something is running is
 * asked of DialogueSystem and not kept here.
 */
#include "hud/messages/TextMessageManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "foundation/audio/AudioQueries.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/messages/TextMessageReference.h"
#include "pet/device/DeviceServices.h"

#include <algorithm>

namespace {

// Returned by reference, because OnCreated assigns the registration through it and OnDestroyed
// resets it.
engine::Ref<TextMessageManager>& Registered()
{
    static engine::RunLocal<engine::Ref<TextMessageManager>> instance;
    return *instance;
}

std::string IdName(TextMessageID id) { return EnumUtils<TextMessageID>::ToString(id); }

// The device screens ask through these slots; they answer while a manager is registered.
void InstallSlots()
{
    *DeviceServices::TryPlayMessage = [](TextMessageID id) {
        // Looked up at each call instead of captured, so the slot holds no pointer to a manager
        // that may be gone. Without a manager the answer is false.
        TextMessageManager* manager = TextMessageManager::Instance();
        return manager && manager->TryPlayMessage(id);
    };
    *DeviceServices::PlayMessage = [](TextMessageID id) {
        TextMessageManager* manager = TextMessageManager::Instance();
        return manager && manager->PlayMessage(id);
    };
    *DeviceServices::PlayMessageOnce = [](TextMessageID id) {
        TextMessageManager* manager = TextMessageManager::Instance();
        return manager && manager->PlayMessageOnce(id);
    };
    *AudioQueries::IsTextMessageRunning = [] { return TextMessageManager::Instance() && TextMessageManager::IsRunning(); };
}

// Mirrors InstallSlots: a slot added there needs its line here too, or it stays filled after the
// manager has gone.
void RemoveSlots()
{
    *DeviceServices::TryPlayMessage = nullptr;
    *DeviceServices::PlayMessage = nullptr;
    *DeviceServices::PlayMessageOnce = nullptr;
    *AudioQueries::IsTextMessageRunning = nullptr;
}

} // namespace

TextMessageManager* TextMessageManager::Instance() { return Registered().Get(); }

void TextMessageManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The table is taken from the manager's own object. Without it every id counts as having no
    // group, and TryPlayMessage returns false.
    _reference = engine::Ref(gameObject().GetComponent<TextMessageReference>());
    // A later manager neither replaces the first nor touches the slots.
    if (!Registered()) {
        Registered() = engine::Ref(this);
        InstallSlots();
    }
}

void TextMessageManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Only the registered manager clears the registration, so destroying an extra one leaves the
    // first at work.
    if (Registered().Get() == this) {
        Registered().Reset();
        RemoveSlots();
    }
}

bool TextMessageManager::TryPlayMessage(TextMessageID id)
{
    if (id == TextMessageID::None)
        return false;
    // A message is refused here, not queued: the caller has to ask again once the running dialogue
    // has ended.
    if (DialogueSystem::IsRunning()) {
        engine::Log::Warning("[TextMessageManager] Another Dialogue is currently running. Aborting running of '" + IdName(id) + "'");
        return false;
    }
    const TextMessageReference* reference = _reference.Get();
    // A missing table and an id without a pair both give an empty group, so one test covers them.
    const std::string group = reference ? reference->GetDialogueLocGroup(id) : std::string();
    if (group.empty()) {
        engine::Log::Error("[TextMessageManager] No Dialogues are assigned to TextMessageID." + IdName(id));
        return false;
    }
    // Recorded only once the dialogue really runs, and with its last grant: a refused group, or a
    // game closed before a line that grants, leaves a play-once message to be offered again.
    if (!DialogueSystem::StartDialogue(group, [id] { PlayerData::Data().RegisterTextMessageViewed(id); }))
        return false;
    engine::Log::Info("[TextMessageManager] Playing '" + IdName(id) + "'");
    return true;
}

bool TextMessageManager::PlayMessage(TextMessageID id) { return TryPlayMessage(id); }

bool TextMessageManager::PlayMessageOnce(TextMessageID id)
{
    if (HasMessageBeenViewed(id))
        return false;
    return TryPlayMessage(id);
}

bool TextMessageManager::PlayMessageOnce(TextMessageID id, std::span<const TextMessageID> prerequisites)
{
    // With no prerequisites all_of is true, and the call acts like the plain PlayMessageOnce.
    if (!std::all_of(prerequisites.begin(), prerequisites.end(), HasMessageBeenViewed))
        return false;
    return PlayMessageOnce(id);
}

void TextMessageManager::PrepareMessage(TextMessageID id) const
{
    const TextMessageReference* reference = _reference.Get();
    // The same lookup as in TryPlayMessage, but a missing group is passed over without a log
    // entry.
    const std::string group = reference && id != TextMessageID::None ? reference->GetDialogueLocGroup(id) : std::string();
    if (!group.empty())
        DialogueSystem::PrepareDialogue(group);
}

bool TextMessageManager::HasMessageBeenViewed(TextMessageID id) { return PlayerData::Data().HasTextMessageBeenViewed(id); }

// True for any running dialogue, including one that this manager did not start.
bool TextMessageManager::IsRunning() { return DialogueSystem::IsRunning(); }

void TextMessageManager::Fields(engine::FieldVisitor& visitor) { AbstractBehaviour::Fields(visitor); }
