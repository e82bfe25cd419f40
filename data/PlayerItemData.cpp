/*
 * Repairs item counts outside the allowed range in place, leaving the others untouched.
 */
#include "data/PlayerItemData.h"

#include "engine/core/Log.h"

#include <algorithm>

void PlayerItemData::Validate()
{
    for (auto& item : _items) {
        if (item.count < 0 || item.count > MAX_COUNT) {
            // Logged before the clamp, so the message shows the original count.
            engine::Log::Warning("[PlayerItemData] Repaired the stock of " + EnumName(item.id) + ": " + std::to_string(item.count));
            item.count = std::clamp(item.count, 0, MAX_COUNT);
        }
    }
}
