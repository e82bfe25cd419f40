/*
 * Passes each request on to a function held in a shared slot and hands its answer back, so the
 * screens need no direct link to the HUD.
 */
#include "screens/framework/TextMessages.h"

#include "foundation/audio/AudioQueries.h"
#include "pet/device/DeviceServices.h"

namespace {

// None is turned away before the slot is read, and an empty slot counts as a refusal.
bool Ask(const engine::RunLocal<std::function<bool(TextMessageID)>>& slot, TextMessageID id)
{
    if (id == TextMessageID::None)
        return false;
    const auto& answer = *slot;
    return answer && answer(id);
}

} // namespace

bool TextMessages::TryPlayMessage(TextMessageID id) { return Ask(DeviceServices::TryPlayMessage, id); }

bool TextMessages::PlayMessage(TextMessageID id) { return Ask(DeviceServices::PlayMessage, id); }

bool TextMessages::PlayMessageOnce(TextMessageID id) { return Ask(DeviceServices::PlayMessageOnce, id); }

bool TextMessages::IsRunning() { return AudioQueries::Ask(AudioQueries::IsTextMessageRunning); }

bool TextMessages::IsExperienceModalVisible() { return AudioQueries::Ask(DeviceServices::IsExperienceModalVisible); }
