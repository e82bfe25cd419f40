/*
 * Scales down the fun of a lost game; its fullness, filth and fatigue stay whole.
 */
#include "pet/GameResults.h"

#include <algorithm>

GameResults::GameResults(bool success, std::int32_t wins, CreatureGame game, CreatureGameType type)
    : wins(wins)
    , success(success)
    , gameID(game)
    , gameType(type)
{
    if (!success) {
        float factor = std::clamp((static_cast<float>(wins) + 1) * 0.25f, 0.0f, 1.0f);
        fun *= factor;
        funLike *= factor;
        // The penalty shrinks too: without a win, -0.1 becomes -0.025.
        funDislike *= factor;
    }
}
