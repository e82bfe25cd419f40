/*
 * Defines the causes of death as numbers and the table of their names.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// What killed a creature (or will, at its predicted fail date).
enum class CreatureCauseOfDeath : std::int32_t {
    // Zero is a real cause here, not "none", so a value-initialised field reads as Neglect.
    Neglect = 0,
    // These follow the order of CreatureStat but not by a fixed offset: Fullness is 2 and its
    // cause 1002, yet Filth is 3 and its cause 1100.
    Stat_Fun = 1000,
    Stat_Care = 1001,
    Stat_Fullness = 1002,
    Stat_Filth = 1100,
    Stat_Bladder = 1101,
    Stat_Fatigue = 1102,
    Sick = 2000,
    Murder = 3000,
};

constexpr auto EnumEntries(CreatureCauseOfDeath)
{
    using enum CreatureCauseOfDeath;
    return std::to_array<EnumEntry<CreatureCauseOfDeath>>({
        { Neglect, "Neglect" },
        { Stat_Fun, "Stat_Fun" },
        { Stat_Care, "Stat_Care" },
        { Stat_Fullness, "Stat_Fullness" },
        { Stat_Filth, "Stat_Filth" },
        { Stat_Bladder, "Stat_Bladder" },
        { Stat_Fatigue, "Stat_Fatigue" },
        { Sick, "Sick" },
        { Murder, "Murder" },
    });
}
