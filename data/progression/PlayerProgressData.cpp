/*
 * Stores progress as plain lists that are searched from the front: what was viewed, visited or
 * granted is recorded by being in a list, and goals are small records found by type. Registering
 * goes through an append that skips duplicates, so repeating it does no harm. Reading a goal's
 * value leaves the list alone, while adding to it or touching its reward index goes through
 * GetGoal, which creates the record. Validate repairs ranges after the fact and doesn't remove
 * entries.
 */
#include "data/progression/PlayerProgressData.h"

#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>

namespace {

template<typename T> bool Contains(const std::vector<T>& list, T value) { return std::find(list.begin(), list.end(), value) != list.end(); }

template<typename T> void AppendOnce(std::vector<T>& list, T value)
{
    if (!Contains(list, value))
        list.push_back(value);
}

} // namespace

PlayerProgressData::PlayerProgressData()
{
    // The value is 1 and the reward index 0, so one step is already counted and no reward
    // collected. The level goal starts level with _level, and each level-up in AddExperience adds
    // 1 to both.
    _goals.push_back({ GoalType::Eggs_Found_Total, 1, 0 });
    _goals.push_back({ GoalType::Player_Level_Reached, 1, 0 });
}

bool PlayerProgressData::HasTextMessageBeenViewed(TextMessageID id) const { return Contains(_textMessagesViewed, id); }
void PlayerProgressData::RegisterTextMessageViewed(TextMessageID id) { AppendOnce(_textMessagesViewed, id); }

bool PlayerProgressData::HasDialogueNodeBeenGranted(std::string_view key) const
{
    // Contains can't be used here: its template needs the list's element type and the value's type
    // to match, and these are std::string and std::string_view.
    return std::find(_dialogueNodesGranted.begin(), _dialogueNodesGranted.end(), key) != _dialogueNodesGranted.end();
}

void PlayerProgressData::RegisterDialogueNodeGranted(std::string_view key)
{
    if (!HasDialogueNodeBeenGranted(key))
        _dialogueNodesGranted.emplace_back(key);
}
bool PlayerProgressData::HasMapScreenBeenVisited(MapNodeID node) const { return Contains(_mapScreensVisited, node); }
void PlayerProgressData::RegisterMapScreenVisited(MapNodeID node) { AppendOnce(_mapScreensVisited, node); }
bool PlayerProgressData::HasHomeScreenBeenVisited(Screens screen) const { return Contains(_screensVisited, screen); }
void PlayerProgressData::RegisterHomeScreenVisited(Screens screen) { AppendOnce(_screensVisited, screen); }

// None never reads as set, even if the list should hold it.
bool PlayerProgressData::HasProgressFlag(ProgressFlag flag) const { return flag != ProgressFlag::None && Contains(_progressFlags, flag); }

void PlayerProgressData::SetProgressFlag(ProgressFlag flag)
{
    if (flag != ProgressFlag::None)
        AppendOnce(_progressFlags, flag);
}

std::int32_t PlayerProgressData::GetGoalValue(GoalType type) const
{
    for (const auto& goal : _goals) {
        if (goal.type == type)
            return goal.value;
    }
    return 0;
}

bool PlayerProgressData::DoesGoalExist(GoalType type) const
{
    return std::any_of(_goals.begin(), _goals.end(), [type](const Goal& goal) { return goal.type == type; });
}

// The reference points into _goals and holds only until another goal is appended.
PlayerProgressData::Goal& PlayerProgressData::GetGoal(GoalType type)
{
    for (auto& goal : _goals) {
        if (goal.type == type)
            return goal;
    }
    _goals.push_back({ type, 0, 0 });
    return _goals.back();
}

void PlayerProgressData::AddGoalValue(GoalType type, std::int32_t value)
{
    Goal& goal = GetGoal(type);
    goal.value = SaturatingAdd(goal.value, value);
}

// Not const, since a missing goal gets a record with index 0 on the way.
std::int32_t PlayerProgressData::GetGoalRewardIndex(GoalType type) { return GetGoal(type).rewardIndex; }

void PlayerProgressData::IncrementGoalRewardIndex(GoalType type)
{
    Goal& goal = GetGoal(type);
    goal.rewardIndex = SaturatingAdd(goal.rewardIndex, 1);
}

void PlayerProgressData::Validate()
{
    // Level 25 becomes 20 and level 0 becomes 1. Experience has no upper repair, because more than
    // the next level needs is a valid state: AddExperience works it off one level per call.
    if (_level < LEVEL_MIN || _level > LEVEL_MAX) {
        JsonSerialize::NoteRepair("[PlayerProgressData] Repaired level " + std::to_string(_level));
        _level = std::clamp(_level, LEVEL_MIN, LEVEL_MAX);
    }
    if (_experience < 0) {
        JsonSerialize::NoteRepair("[PlayerProgressData] Repaired negative experience");
        _experience = 0;
    }
    for (auto& goal : _goals) {
        if (goal.value < 0 || goal.rewardIndex < 0) {
            JsonSerialize::NoteRepair(
                "[PlayerProgressData] Repaired a negative count of goal " + std::to_string(static_cast<int>(goal.type)));
            // Each field is limited by itself, so a sound value survives next to a negative index.
            goal.value = std::max(goal.value, 0);
            goal.rewardIndex = std::max(goal.rewardIndex, 0);
        }
    }
}
