#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Invaders {

// The enemies' attack language: a pattern is read one character at a time, in a loop. "W" waits
// 1 s, "w" 0.1 s, a digit d fires the enemy's attack d, anything else is skipped; spaces only group
// the script for reading and are removed before play.
class AttackPattern {
public:
    static constexpr float LONG_WAIT = 1.0f;
    static constexpr float SHORT_WAIT = 0.1f;

    // The pattern without its spaces.
    static std::string Clean(std::string_view pattern);
    // Why the pattern cannot run on an enemy with `attackCount` attacks, or nothing when it can. A
    // pattern must hold a wait and a digit of one of the attacks: without a wait it would fire
    // without end, without an attack it would never fire.
    static std::optional<std::string> Check(std::string_view pattern, int attackCount);

    // The seconds a character waits; 0 for every character that is not a wait.
    static float WaitOf(char character);
    // The attack a character fires (0..attackCount-1), or -1.
    static int AttackOf(char character, int attackCount);
    // Where a randomised pattern starts: a random position that is not a wait, each equally likely;
    // 0 when the pattern holds nothing but waits.
    static int RandomStart(std::string_view cleaned);
};

} // namespace Invaders
