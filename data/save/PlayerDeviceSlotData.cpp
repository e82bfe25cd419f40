/*
 * Copies the caller's bubbles over the slot's previous ones, in memory only, and logs how many
 * there are now.
 */
#include "data/save/PlayerDeviceSlotData.h"

#include "data/vocabulary/EnumText.h"
#include "engine/core/Log.h"

void PlayerDeviceSlotData::BubblesData::SetData(std::span<const Bubble> bubbles)
{
    _bubbles.assign(bubbles.begin(), bubbles.end());
    engine::Log::Info(
        "[BubblesData] Saving " + ColoredText("bubbles", "87CEEB") + "!\r\n(" + std::to_string(_bubbles.size()) + " bubbles saves)");
}
