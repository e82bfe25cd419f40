/*
 * Reads the enemies' attack scripts one character at a time. WaitOf and AttackOf give the meaning
 * of a single character, and Check and RandomStart are built on them, so a new symbol belongs in
 * those two. The functions keep no state.
 */
#include "screens/minigames/arcade/invaders/InvadersAttackPattern.h"

#include "engine/core/Services.h"

namespace Invaders {

std::string AttackPattern::Clean(std::string_view pattern)
{
    std::string cleaned;
    cleaned.reserve(pattern.size());
    for (char character : pattern)
        if (character != ' ')
            cleaned.push_back(character);
    return cleaned;
}

// The returned text is the end of a sentence that the caller begins with the pattern. "WW0" with
// one attack passes; "WW3" with two attacks gives "fires none of the enemy's 2 attacks".
std::optional<std::string> AttackPattern::Check(std::string_view pattern, int attackCount)
{
    bool waits = false;
    bool fires = false;
    for (char character : pattern) {
        waits = waits || WaitOf(character) > 0;
        fires = fires || AttackOf(character, attackCount) >= 0;
    }
    if (!waits && !fires)
        return "holds neither a wait nor an attack";
    if (!waits)
        return "holds no wait (\"W\" or \"w\")";
    if (!fires)
        return "fires none of the enemy's " + std::to_string(attackCount) + " attacks";
    return std::nullopt;
}

float AttackPattern::WaitOf(char character)
{
    if (character == 'W')
        return LONG_WAIT;
    if (character == 'w')
        return SHORT_WAIT;
    return 0;
}

int AttackPattern::AttackOf(char character, int attackCount)
{
    if (character < '0' || character > '9')
        return -1;
    // One digit reaches at most the first ten attacks. '3' gives 3 when there are four attacks and
    // -1 when there are two.
    int index = character - '0';
    return index < attackCount ? index : -1;
}

int AttackPattern::RandomStart(std::string_view cleaned)
{
    // One draw among the positions that are not waits: the same chances as drawing positions until
    // one is not a wait, without a loop that a pattern of waits could keep going.
    int candidates = 0;
    for (char character : cleaned)
        candidates += WaitOf(character) == 0 ? 1 : 0;
    if (candidates == 0)
        return 0;
    int pick = engine::Services::Rng().Range(0, candidates);
    // The wait test must come first, so that only candidates lower the pick. In "W0W1" a pick of 1
    // passes the '0' at index 1, leaving 0, and returns index 3.
    for (int index = 0; index < static_cast<int>(cleaned.size()); ++index)
        if (WaitOf(cleaned[static_cast<std::size_t>(index)]) == 0 && pick-- == 0)
            return index;
    return 0;
}

} // namespace Invaders
