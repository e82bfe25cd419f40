#pragma once

#include <string>
#include <string_view>

class GoalTarget;
class GoalTimeline;

// The term key that describes one target of a goal's ladder: the target's own key when it has one,
// else its timeline's. A target of one reads in the singular ("Feed your Zofs once", not "1 times"):
// the key followed by SINGULAR_SUFFIX, where the term table has that term.
class GoalTargetText {
public:
    static constexpr std::string_view SINGULAR_SUFFIX = " one";

    static std::string Key(const GoalTimeline& timeline, const GoalTarget& target);
};
