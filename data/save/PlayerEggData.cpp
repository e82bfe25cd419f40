/*
 * Tracks each egg's unlocked flag, hatch count and hint count in one list, searched linearly by
 * id. The operations reach their entry through GetEgg, whose null result for None turns changes
 * into no-ops and queries into false or 0. Validate works on the list directly and repairs counts
 * in place.
 */
#include "data/save/PlayerEggData.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/progression/GoalManager.h"
#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>

void PlayerEggData::Egg::IncreaseHatchCount() { hatchCount = SaturatingAdd(hatchCount, 1); }
void PlayerEggData::Egg::UnlockNextHint() { hintIndex = SaturatingAdd(hintIndex, 1); }

PlayerEggData::PlayerEggData()
{
    for (EggID id : EnumUtils<EggID>::GetValues()) {
        if (id != EggID::None)
            eggs.emplace_back(id);
    }
    for (EggID id : DEFAULT_EGGS) {
        if (Egg* egg = GetEgg(id))
            egg->Unlock();
    }
}

PlayerEggData::Egg* PlayerEggData::GetEgg(EggID id)
{
    if (id == EggID::None)
        return nullptr;
    for (auto& egg : eggs) {
        if (egg.id == id)
            return &egg;
    }
    // The new entry starts locked with zero counts. Growing the vector can invalidate Egg pointers
    // handed out earlier, so they must not be kept across calls.
    eggs.emplace_back(id);
    return &eggs.back();
}

bool PlayerEggData::IsEggUnlocked(EggID id)
{
    const Egg* egg = GetEgg(id);
    return egg && egg->isUnlocked;
}

std::int32_t PlayerEggData::GetEggHatchCount(EggID id)
{
    const Egg* egg = GetEgg(id);
    return egg ? egg->hatchCount : 0;
}

bool PlayerEggData::IsEggHintUnlocked(EggID id, std::int32_t hintIndex)
{
    const Egg* egg = GetEgg(id);
    // The stored hintIndex is the number of unlocked hints, not the last one's index: at 2, hints
    // 0 and 1 are unlocked and hint 2 is not.
    return egg && hintIndex < egg->hintIndex;
}

void PlayerEggData::UnlockEgg(EggID id)
{
    engine::Log::Info("[EggData] Unlocking Egg: " + EnumName(id));
    Egg* egg = GetEgg(id);
    if (!egg)
        return;
    if (!egg->isUnlocked) {
        // The flag goes first because counting the goal writes the save, and the guard above keeps
        // a repeated unlock from counting twice.
        egg->Unlock();
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->EggUnlocked(id);
        GoalManager::IncrementGoal(GoalType::Eggs_Found_Total);
    }
}

void PlayerEggData::RegisterEggHatched(EggID id)
{
    engine::Log::Info("[EggData] Setting Egg to Used: " + EnumName(id));
    Egg* egg = GetEgg(id);
    if (!egg)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->EggHatched(id);
    // Only the count changes here; the unlocked flag and previouslyHatchedEgg are left to the
    // caller.
    egg->IncreaseHatchCount();
}

void PlayerEggData::UnlockNextHint(EggID id)
{
    if (Egg* egg = GetEgg(id))
        egg->UnlockNextHint();
}

void PlayerEggData::Validate()
{
    for (auto& egg : eggs) {
        if (egg.hatchCount < 0 || egg.hintIndex < 0) {
            JsonSerialize::NoteRepair("[PlayerEggData] Repaired a negative count of egg " + EnumName(egg.id));
            // Clamping each count by itself keeps the good one: -3 hatches and 2 hints become 0
            // and 2.
            egg.hatchCount = std::max(egg.hatchCount, 0);
            egg.hintIndex = std::max(egg.hintIndex, 0);
        }
    }
}
