#pragma once

#include "data/GoalType.h"
#include "data/ProgressFlag.h"
#include "hud/TextMessageID.h"
#include "screens/MapNodeID.h"
#include "screens/Screens.h"

#include <cstdint>
#include <vector>

// The player's level and experience, goal counters, one-time flags and the screens already seen.
class PlayerProgressData {
public:
    struct Goal {
        GoalType type = GoalType::None;
        std::int32_t value = 0;
        std::int32_t rewardIndex = 0;

        template<typename Visitor>
        void Fields(Visitor& visitor)
        {
            visitor.Field("type", type);
            visitor.Field("value", value);
            visitor.Field("rewardIndex", rewardIndex);
        }
    };

    static constexpr std::int32_t LEVEL_MIN = 1;
    static constexpr std::int32_t LEVEL_MAX = 20;

    // Level 1, and the goal counters of the first egg found and the first level reached at 1.
    PlayerProgressData();

    std::int32_t Level() const { return _level; }
    std::int32_t Experience() const { return _experience; }

    bool HasTextMessageBeenViewed(TextMessageID id) const;
    void RegisterTextMessageViewed(TextMessageID id);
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

    // Keeps the level within 1..20 and the counts from going negative.
    void Validate();

    template<typename Visitor>
    void Fields(Visitor& visitor)
    {
        visitor.Field("_level", _level);
        visitor.Field("_experience", _experience);
        visitor.Field("_textMessagesViewed", _textMessagesViewed);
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
    std::vector<Goal> _goals;
    std::vector<MapNodeID> _mapScreensVisited;
    std::vector<Screens> _screensVisited;
    std::vector<ProgressFlag> _progressFlags;
};
