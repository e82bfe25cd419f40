#pragma once

#include "data/progression/GoalType.h"
#include "data/progression/ItemReceipt.h"
#include "data/vocabulary/MapNodeID.h"
#include "data/vocabulary/ProgressFlag.h"
#include "data/vocabulary/Screens.h"
#include "data/vocabulary/TextMessageID.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The player's level and experience, goal counters, one-time flags and the screens already seen.
class PlayerProgressData {
public:
    struct Goal {
        GoalType type = GoalType::None;
        std::int32_t value = 0;
        std::int32_t rewardIndex = 0;

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("type", type);
            visitor.Field("value", value);
            visitor.Field("rewardIndex", rewardIndex);
        }
    };

    static constexpr std::int32_t LEVEL_MIN = 1;
    static constexpr std::int32_t LEVEL_MAX = 20;

    // One row of the level table: the experience that takes a player from the level below to this
    // one, and what reaching it grants.
    struct LevelData {
        std::int32_t experienceNeeded = 0;
        std::vector<ItemReceipt> receipts;
    };

    // The level table, rows for levels 1..20 in order; built on first use.
    static const std::vector<LevelData>& LEVELS();
    // The table's experience for the level, the level first limited to 1..20.
    static std::int32_t GetExperienceNeededForLevel(std::int32_t level);
    // What reaching the level grants; empty outside 1..20.
    static const std::vector<ItemReceipt>& GetItemReceiptsForLevel(std::int32_t level);

    // Level 1, and the goal counters of the first egg found and the first level reached at 1.
    PlayerProgressData();

    std::int32_t Level() const { return _level; }
    std::int32_t Experience() const { return _experience; }
    // The level above, 20 at level 20.
    std::int32_t PlayerLevelNext() const;
    // Experience over what the next level needs; may read above 1 while a level-up is pending.
    float PlayerLevelProgress() const;
    // Adds experience and raises the level by at most one (the next call takes the next step),
    // granting the new level's receipts. Level 20 stays pinned at the experience of level 19.
    void AddExperience(std::int32_t amount);

    bool HasTextMessageBeenViewed(TextMessageID id) const;
    void RegisterTextMessageViewed(TextMessageID id);
    // Dialogue lines whose grants ("gifts:", "stars:", "item:") were handed out, by term key.
    bool HasDialogueNodeBeenGranted(std::string_view key) const;
    void RegisterDialogueNodeGranted(std::string_view key);
    bool HasMapScreenBeenVisited(MapNodeID node) const;
    void RegisterMapScreenVisited(MapNodeID node);
    bool HasHomeScreenBeenVisited(Screens screen) const;
    void RegisterHomeScreenVisited(Screens screen);
    bool HasProgressFlag(ProgressFlag flag) const;
    void SetProgressFlag(ProgressFlag flag);

    // The goal counter; 0 without an entry (none is created).
    std::int32_t GetGoalValue(GoalType type) const;
    // Adds to the counter (creating its entry), stopping at the ends of the range.
    void AddGoalValue(GoalType type, std::int32_t value);
    bool DoesGoalExist(GoalType type) const;
    // How many targets of the goal's ladder have been collected (creates the counter if missing).
    std::int32_t GetGoalRewardIndex(GoalType type);
    void IncrementGoalRewardIndex(GoalType type);

    // Keeps the level within 1..20 and the counts from going negative.
    void Validate();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_level", _level);
        visitor.Field("_experience", _experience);
        visitor.Field("_textMessagesViewed", _textMessagesViewed);
        visitor.Field("_dialogueNodesGranted", _dialogueNodesGranted);
        visitor.Field("_goals", _goals);
        visitor.Field("_mapScreensVisited", _mapScreensVisited);
        visitor.Field("_screensVisited", _screensVisited);
        visitor.Field("_progressFlags", _progressFlags);
    }

private:
    Goal& GetGoal(GoalType type);

    std::int32_t _level = LEVEL_MIN;
    std::int32_t _experience = 0;
    std::vector<TextMessageID> _textMessagesViewed;
    std::vector<std::string> _dialogueNodesGranted;
    std::vector<Goal> _goals;
    std::vector<MapNodeID> _mapScreensVisited;
    std::vector<Screens> _screensVisited;
    std::vector<ProgressFlag> _progressFlags;
};
