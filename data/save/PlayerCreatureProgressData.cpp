/*
 * Counts hatches and trade-ins per species and remembers which games, foods and care actions each
 * has met. The per-species methods go through GetCreature, which adds a missing entry, so even a
 * question can lengthen the list. A recorded hatch or trade-in raises the species' count first and
 * then moves the goals: the total goal each time, the unique goal on the first occasion. Validate
 * lifts negative counts to zero.
 */
#include "data/save/PlayerCreatureProgressData.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/progression/GoalManager.h"
#include "data/save/SaturatingAdd.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>

namespace {

constexpr const char* DIM_GRAY = "696969";

// Keeps a list free of duplicates and in the order first met; repeating a value changes nothing.
template<typename T> void AppendOnce(std::vector<T>& list, T value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

template<typename T> bool Contains(const std::vector<T>& list, T value) { return std::find(list.begin(), list.end(), value) != list.end(); }

} // namespace

PlayerCreatureProgressData::PlayerCreatureProgressData()
{
    for (CreatureID id : EnumUtils<CreatureID>::GetValues()) {
        if (id != CreatureID::None && id != CreatureID::Unknown)
            _creatures.emplace_back(id);
    }
}

// A linear search by id, so the entries need no fixed order. The pointer lasts only until an entry
// is next added, since growing the vector can move its elements.
PlayerCreatureProgressData::Creature* PlayerCreatureProgressData::GetCreature(CreatureID id)
{
    if (id == CreatureID::None || id == CreatureID::Unknown)
        return nullptr;
    for (auto& creature : _creatures) {
        if (creature.id == id)
            return &creature;
    }
    // Reached when the list holds no entry for this id; the new one starts with zero counts and
    // empty lists.
    _creatures.emplace_back(id);
    return &_creatures.back();
}

// Not const, because the lookup may add an entry; None and Unknown answer 0.
std::int32_t PlayerCreatureProgressData::GetCreatureHatchCount(CreatureID id)
{
    const Creature* creature = GetCreature(id);
    return creature ? creature->hatchCount : 0;
}

std::int32_t PlayerCreatureProgressData::GetCreatureTradedInCount(CreatureID id)
{
    const Creature* creature = GetCreature(id);
    return creature ? creature->tradedInCount : 0;
}

std::int32_t PlayerCreatureProgressData::GetTotalHatchCount() const
{
    std::int32_t total = 0;
    // The sum saturates as the single counts do, so large saved counts cannot overflow it.
    for (const auto& creature : _creatures)
        total = SaturatingAdd(total, creature.hatchCount);
    return total;
}

std::int32_t PlayerCreatureProgressData::GetTotalTradeInCount() const
{
    std::int32_t total = 0;
    for (const auto& creature : _creatures)
        total = SaturatingAdd(total, creature.tradedInCount);
    return total;
}

void PlayerCreatureProgressData::RecordCreatureHatched(CreatureID id)
{
    engine::Log::Info("[PlayerCreatureProgressData] Recording creature hatch\r\n" + ColoredText(EnumName(id), DIM_GRAY));
    // Set before the lookup, so None or Unknown is remembered too, although neither is counted or
    // moves a goal.
    _previouslyHatchedCreature = id;
    Creature* creature = GetCreature(id);
    if (!creature)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->ZofHatched(id);
    creature->hatchCount = SaturatingAdd(creature->hatchCount, 1);
    // Read after the count was raised: 0 becomes 1 and is a first hatch, 1 becomes 2 and is not.
    bool first = creature->hatchCount <= 1;
    // The goals come after the count because they write the save, which then already holds the new
    // hatch.
    GoalManager::IncrementGoal(GoalType::Zofs_Hatched_Total);
    if (first)
        GoalManager::IncrementGoal(GoalType::Zofs_Hatched_Unique);
}

// Follows the same order as RecordCreatureHatched, with the trade-in count and goals, but reports
// nothing to analytics.
void PlayerCreatureProgressData::RecordCreatureTradedIn(CreatureID id)
{
    engine::Log::Info("[PlayerCreatureProgressData] Recording creature traded-in\r\n" + ColoredText(EnumName(id), DIM_GRAY));
    _previouslyTradedInCreature = id;
    Creature* creature = GetCreature(id);
    if (!creature)
        return;
    creature->tradedInCount = SaturatingAdd(creature->tradedInCount, 1);
    bool first = creature->tradedInCount <= 1;
    GoalManager::IncrementGoal(GoalType::Zofs_Traded_Total);
    if (first)
        GoalManager::IncrementGoal(GoalType::Zofs_Traded_Unique);
}

void PlayerCreatureProgressData::RecordCreatureGamePlayed(CreatureID id, CreatureGame game)
{
    if (Creature* creature = GetCreature(id))
        AppendOnce(creature->gamesPlayed, game);
}

bool PlayerCreatureProgressData::HasCreaturePlayedGame(CreatureID id, CreatureGame game)
{
    const Creature* creature = GetCreature(id);
    // None and Unknown have no entry, so the answer for them is false.
    return creature && Contains(creature->gamesPlayed, game);
}

void PlayerCreatureProgressData::RecordCreatureFoodEaten(CreatureID id, CreatureFood food)
{
    if (Creature* creature = GetCreature(id))
        AppendOnce(creature->foodEaten, food);
}

bool PlayerCreatureProgressData::HasCreatureEatenFood(CreatureID id, CreatureFood food)
{
    const Creature* creature = GetCreature(id);
    return creature && Contains(creature->foodEaten, food);
}

void PlayerCreatureProgressData::RecordCreatureCareAction(CreatureID id, CreatureCareAction action)
{
    if (Creature* creature = GetCreature(id))
        AppendOnce(creature->careActions, action);
}

bool PlayerCreatureProgressData::HasCreatureCareActionBeenGiven(CreatureID id, CreatureCareAction action)
{
    const Creature* creature = GetCreature(id);
    return creature && Contains(creature->careActions, action);
}

void PlayerCreatureProgressData::Validate()
{
    for (auto& creature : _creatures) {
        // One warning covers both counts of a species. The raise to zero leaves a good count
        // alone: -2 and 5 become 0 and 5.
        if (creature.hatchCount < 0 || creature.tradedInCount < 0) {
            JsonSerialize::NoteRepair("[PlayerCreatureProgressData] Repaired a negative count of " + EnumName(creature.id));
            creature.hatchCount = std::max(creature.hatchCount, 0);
            creature.tradedInCount = std::max(creature.tradedInCount, 0);
        }
    }
}
