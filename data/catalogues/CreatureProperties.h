/*
 * Describes one species as data and answers which value applies for each of its tunables. A
 * visitor passed to Fields() fills the members; each tunable takes two keys, a value and a flag. A
 * getter then asks its Tunable for the stored value and passes the matching default constant,
 * which comes back when the flag is off. Attitudes are kept in three separate lists that the
 * preference getters search. Fields() is the only public method that gives write access; the rest
 * only read.
 */
#pragma once

#include "data/vocabulary/CreatureCareAction.h"
#include "data/vocabulary/CreatureFood.h"
#include "data/vocabulary/CreatureGame.h"
#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/CreaturePreference.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One species of the species catalogue: its difficulty, whether it is in the game, the care tunables
// that drive its timed values and care rules, and its attitudes to games, foods and care actions.
// A tunable reads as its stored value only when its custom flag is set, else as the built-in default.
class CreatureProperties {
public:
    // A value with a flag that says whether it counts. Because the flag is separate, zero can be a
    // real custom value and does not have to mean "unset".
    template<typename T> struct Tunable {
        T value {};
        bool useCustom = false;
        // The stored value is ignored while the flag is off. With a fallback of 5, a value of 8
        // gives 5 with the flag off and 8 with it on; a value of 0 with the flag on gives 0.
        T Get(T fallback) const { return useCustom ? value : fallback; }
    };

    // One attitude entry. The shared search in CreatureProperties.cpp reads the members id and
    // preference by name, so the three entry structs must keep those names alike.
    struct GamePreference {
        CreatureGame id = CreatureGame::None;
        CreaturePreference preference = CreaturePreference::None;
        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("preference", preference);
        }
    };
    // The id's enum type keeps foods apart from games: passing a CreatureGame to
    // GetFoodPreference() does not compile.
    struct FoodPreference {
        CreatureFood id = CreatureFood::None;
        CreaturePreference preference = CreaturePreference::None;
        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("preference", preference);
        }
    };
    // An entry that sets only the id reads as None, the same as having no entry.
    struct CareActionPreference {
        CreatureCareAction id = CreatureCareAction::None;
        CreaturePreference preference = CreaturePreference::None;
        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("preference", preference);
        }
    };

    // Built-in values for species that set no custom one. Changing a constant changes every
    // species whose flag is off and leaves those with the flag on untouched. The constants do not
    // pass through Fields(), so a visitor sees only the stored value and flag, not the default in
    // effect.
    static constexpr std::int32_t CURRENCY_START_DEFAULT = 5;
    static constexpr std::int32_t EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT = 100;
    static constexpr float LAST_VISITED_TIME_TILL_DEATH_DEFAULT = 129600.0f;
    static constexpr float SICK_TIME_TILL_DEATH_DEFAULT = 36000.0f;
    // The two ends of one range: the default minimum, 43200, has to stay below the default
    // maximum, 604800.
    static constexpr float MIN_SICK_TIME_DEFAULT = 43200.0f;
    static constexpr float MAX_SICK_TIME_DEFAULT = 604800.0f;
    static constexpr float FUN_EMPTY_TIME_DEFAULT = 43200.0f;
    static constexpr float FUN_EMPTY_TIME_TILL_DEATH_DEFAULT = 108000.0f;
    // Fun, care and fullness have an empty time and a refusal default of 0.1, while filth, bladder
    // and fatigue have a fill time and a refusal default of 0.8.
    static constexpr float FUN_REFUSAL_THRESSHOLD_DEFAULT = 0.1f;
    static constexpr float CARE_EMPTY_TIME_DEFAULT = 36000.0f;
    static constexpr float CARE_EMPTY_TIME_TILL_DEATH_DEFAULT = 86400.0f;
    static constexpr float CARE_REFUSAL_THRESSHOLD_DEFAULT = 0.1f;
    static constexpr float FULLNESS_EMPTY_TIME_DEFAULT = 28800.0f;
    static constexpr float FULLNESS_EMPTY_TIME_TILL_DEATH_DEFAULT = 72000.0f;
    static constexpr float FULLNESS_REFUSAL_THRESSHOLD_DEFAULT = 0.1f;
    static constexpr float FILTH_THRESSHOLD_DEFAULT = 0.2f;
    static constexpr float FILTH_FILL_TIME_DEFAULT = 57600.0f;
    static constexpr float FILTH_FULL_TIME_TILL_DEATH_DEFAULT = 129600.0f;
    static constexpr float FILTH_REFUSAL_THRESSHOLD_DEFAULT = 0.8f;
    static constexpr float BLADDER_THRESSHOLD_DEFAULT = 0.2f;
    static constexpr float BLADDER_FILL_TIME_DEFAULT = 36000.0f;
    static constexpr float BLADDER_FULL_TIME_TILL_DEATH_DEFAULT = 72000.0f;
    static constexpr float BLADDER_REFUSAL_THRESSHOLD_DEFAULT = 0.8f;
    // Zero is the default itself here, not a mark for a missing value.
    static constexpr float SLEEP_THRESSHOLD_DEFAULT = 0.0f;
    static constexpr float SLEEP_TIME_DEFAULT = 14400.0f;
    static constexpr float SLEEP_STATS_MULTIPLIER_DEFAULT = 0.45f;
    static constexpr float FATIGUE_FILL_TIME_DEFAULT = 43200.0f;
    static constexpr float FATIGUE_FULL_TIME_TILL_DEATH_DEFAULT = 64800.0f;
    static constexpr float FATIGUE_REFUSAL_THRESSHOLD_DEFAULT = 0.8f;

    CreatureID ID() const { return _id; }
    std::int32_t Difficulty() const { return _difficulty; }
    bool IsAvailableInGame() const { return _isAvailableInGame; }

    // Each tunable getter passes its own default, and the two must be kept paired by hand: a
    // getter given another tunable's constant of the same type would still compile, and the
    // mistake would show only for species with the flag off.
    std::int32_t CurrencyStart() const { return _currencyStart.Get(CURRENCY_START_DEFAULT); }
    std::int32_t ExperienceRequiredToComplete() const { return _experienceRequiredToComplete.Get(EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT); }
    float LastVisitedDeathTime() const { return _lastVisitedTimeTillDeath.Get(LAST_VISITED_TIME_TILL_DEATH_DEFAULT); }
    float SickDeathTime() const { return _sickTimeTillDeath.Get(SICK_TIME_TILL_DEATH_DEFAULT); }
    // The minimum and maximum resolve independently and are not checked against each other. A
    // custom minimum of 700000 without a custom maximum leaves MaxSickTime() at 604800, below the
    // minimum, so a record that moves one end past the other's default must set both.
    float MinSickTime() const { return _minSickTime.Get(MIN_SICK_TIME_DEFAULT); }
    float MaxSickTime() const { return _maxSickTime.Get(MAX_SICK_TIME_DEFAULT); }
    float FunEmptyTime() const { return _funEmptyTime.Get(FUN_EMPTY_TIME_DEFAULT); }
    float FunEmptyDeathTime() const { return _funEmptyTimeTillDeath.Get(FUN_EMPTY_TIME_TILL_DEATH_DEFAULT); }
    float FunRefusalThresshold() const { return _funRefusalThresshold.Get(FUN_REFUSAL_THRESSHOLD_DEFAULT); }
    float CareEmptyTime() const { return _careEmptyTime.Get(CARE_EMPTY_TIME_DEFAULT); }
    float CareEmptyDeathTime() const { return _careEmptyTimeTillDeath.Get(CARE_EMPTY_TIME_TILL_DEATH_DEFAULT); }
    float CareRefusalThresshold() const { return _careRefusalThresshold.Get(CARE_REFUSAL_THRESSHOLD_DEFAULT); }
    float FullnessEmptyTime() const { return _fullnessEmptyTime.Get(FULLNESS_EMPTY_TIME_DEFAULT); }
    float FullnessEmptyDeathTime() const { return _fullnessEmptyTimeTillDeath.Get(FULLNESS_EMPTY_TIME_TILL_DEATH_DEFAULT); }
    float FullnessRefusalThresshold() const { return _fullnessRefusalThresshold.Get(FULLNESS_REFUSAL_THRESSHOLD_DEFAULT); }
    // Filth and bladder have two levels each, by default a threshold of 0.2 and a refusal
    // threshold of 0.8. Each level has its own flag, so a record can change one alone.
    float FilthThresshold() const { return _filthThresshold.Get(FILTH_THRESSHOLD_DEFAULT); }
    float FilthFillTime() const { return _filthFillTime.Get(FILTH_FILL_TIME_DEFAULT); }
    float FilthFullDeathTime() const { return _filthFullTimeTillDeath.Get(FILTH_FULL_TIME_TILL_DEATH_DEFAULT); }
    float FilthRefusalThresshold() const { return _filthRefusalThresshold.Get(FILTH_REFUSAL_THRESSHOLD_DEFAULT); }
    float BladderThresshold() const { return _bladderThresshold.Get(BLADDER_THRESSHOLD_DEFAULT); }
    float BladderFillTime() const { return _bladderFillTime.Get(BLADDER_FILL_TIME_DEFAULT); }
    float BladderFullDeathTime() const { return _bladderFullTimeTillDeath.Get(BLADDER_FULL_TIME_TILL_DEATH_DEFAULT); }
    float BladderRefusalThresshold() const { return _bladderRefusalThresshold.Get(BLADDER_REFUSAL_THRESSHOLD_DEFAULT); }
    float SleepThresshold() const { return _sleepThresshold.Get(SLEEP_THRESSHOLD_DEFAULT); }
    float SleepTime() const { return _sleepTime.Get(SLEEP_TIME_DEFAULT); }
    float SleepStatsMultiplier() const { return _sleepStatsMultiplier.Get(SLEEP_STATS_MULTIPLIER_DEFAULT); }
    float FatigueFillTime() const { return _fatigueFillTime.Get(FATIGUE_FILL_TIME_DEFAULT); }
    float FatigueFullDeathTime() const { return _fatigueFullTimeTillDeath.Get(FATIGUE_FULL_TIME_TILL_DEATH_DEFAULT); }
    float FatigueRefusalThresshold() const { return _fatigueRefusalThresshold.Get(FATIGUE_REFUSAL_THRESSHOLD_DEFAULT); }

    // The first entry's attitude in list order; None when no entry names the id.
    CreaturePreference GetGamePreference(CreatureGame id) const;
    // Searches the food list only. None can mean an entry that says None or no entry at all; a
    // caller that must tell them apart can walk FoodPreferences().
    CreaturePreference GetFoodPreference(CreatureFood id) const;
    CreaturePreference GetCareActionPreference(CreatureCareAction id) const;

    // These return references to the lists inside this object, in stored order, so they are valid
    // only as long as the object is.
    const std::vector<GamePreference>& GamePreferences() const { return _gamePreferences; }
    const std::vector<FoodPreference>& FoodPreferences() const { return _foodPreferences; }
    const std::vector<CareActionPreference>& CareActionPreferences() const { return _careActionPreferences; }

    // Resource paths and term keys built from the species' member name.
    std::string TemplatePath() const;
    // Uses the lower-cased name, as do the two text keys: an id named Foo gives
    // "Creatures/img_creature_foo_art", while TemplatePath() gives "Creatures/Creature_Foo".
    std::string HighResolutionArtPath() const;
    std::string LocalisationNamePath() const;
    std::string LocalisationDescriptionPath() const;

    // Lists the stored members with their keys. A new tunable needs a constant, a getter, a field
    // and a line here; without the line, a record could not set it and the getter would keep
    // returning the default.
    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_difficulty", _difficulty);
        visitor.Field("_isAvailableInGame", _isAvailableInGame);
        // One tunable becomes two neighbouring keys: the value under the first and the flag under
        // the second. A record that sets the value but not its flag still gets the default.
        VisitTunable(visitor, "_currencyStart", "_useCustom_currencyStart", _currencyStart);
        VisitTunable(visitor, "_experienceRequiredToComplete", "_useCustom_experienceRequiredToComplete", _experienceRequiredToComplete);
        VisitTunable(visitor, "_lastVisitedTimeTillDeath", "_useCustom_lastVisitedTimeTillDeath", _lastVisitedTimeTillDeath);
        VisitTunable(visitor, "_sickTimeTillDeath", "_useCustom_sickTimeTillDeath", _sickTimeTillDeath);
        VisitTunable(visitor, "_minSickTime", "_useCustom_minSickTime", _minSickTime);
        VisitTunable(visitor, "_maxSickTime", "_useCustom_maxSickTime", _maxSickTime);
        VisitTunable(visitor, "_funEmptyTime", "_useCustom_funEmptyTime", _funEmptyTime);
        VisitTunable(visitor, "_funEmptyTimeTillDeath", "_useCustom_funEmptyTimeTillDeath", _funEmptyTimeTillDeath);
        VisitTunable(visitor, "_funRefusalThresshold", "_useCustom_funRefusalThresshold", _funRefusalThresshold);
        VisitTunable(visitor, "_careEmptyTime", "_useCustom_careEmptyTime", _careEmptyTime);
        VisitTunable(visitor, "_careEmptyTimeTillDeath", "_useCustom_careEmptyTimeTillDeath", _careEmptyTimeTillDeath);
        VisitTunable(visitor, "_careRefusalThresshold", "_useCustom_careRefusalThresshold", _careRefusalThresshold);
        VisitTunable(visitor, "_fullnessEmptyTime", "_useCustom_fullnessEmptyTime", _fullnessEmptyTime);
        VisitTunable(visitor, "_fullnessEmptyTimeTillDeath", "_useCustom_fullnessEmptyTimeTillDeath", _fullnessEmptyTimeTillDeath);
        VisitTunable(visitor, "_fullnessRefusalThresshold", "_useCustom_fullnessRefusalThresshold", _fullnessRefusalThresshold);
        VisitTunable(visitor, "_filthThresshold", "_useCustom_filthThresshold", _filthThresshold);
        VisitTunable(visitor, "_filthFillTime", "_useCustom_filthFillTime", _filthFillTime);
        VisitTunable(visitor, "_filthFullTimeTillDeath", "_useCustom_filthFullTimeTillDeath", _filthFullTimeTillDeath);
        VisitTunable(visitor, "_filthRefusalThresshold", "_useCustom_filthRefusalThresshold", _filthRefusalThresshold);
        VisitTunable(visitor, "_bladderThresshold", "_useCustom_bladderThresshold", _bladderThresshold);
        VisitTunable(visitor, "_bladderFillTime", "_useCustom_bladderFillTime", _bladderFillTime);
        VisitTunable(visitor, "_bladderFullTimeTillDeath", "_useCustom_bladderFullTimeTillDeath", _bladderFullTimeTillDeath);
        VisitTunable(visitor, "_bladderRefusalThresshold", "_useCustom_bladderRefusalThresshold", _bladderRefusalThresshold);
        VisitTunable(visitor, "_sleepThresshold", "_useCustom_sleepThresshold", _sleepThresshold);
        VisitTunable(visitor, "_sleepTime", "_useCustom_sleepTime", _sleepTime);
        VisitTunable(visitor, "_sleepStatsMultiplier", "_useCustom_sleepStatsMultiplier", _sleepStatsMultiplier);
        VisitTunable(visitor, "_fatigueFillTime", "_useCustom_fatigueFillTime", _fatigueFillTime);
        VisitTunable(visitor, "_fatigueFullTimeTillDeath", "_useCustom_fatigueFullTimeTillDeath", _fatigueFullTimeTillDeath);
        VisitTunable(visitor, "_fatigueRefusalThresshold", "_useCustom_fatigueRefusalThresshold", _fatigueRefusalThresshold);
        // The lists hold whole entries, whose own Fields() names the keys id and preference.
        visitor.Field("_gamePreferences", _gamePreferences);
        visitor.Field("_foodPreferences", _foodPreferences);
        visitor.Field("_careActionPreferences", _careActionPreferences);
    }

private:
    // T is deduced from the field, so the same helper serves the std::int32_t and the float
    // tunables.
    template<typename Visitor, typename T>
    static void VisitTunable(Visitor& visitor, std::string_view valueKey, std::string_view flagKey, Tunable<T>& tunable)
    {
        // The value is visited whatever the flag says, so a custom number that is switched off is
        // still handed to the visitor and can be switched on again by its flag alone.
        visitor.Field(valueKey, tunable.value);
        visitor.Field(flagKey, tunable.useCustom);
    }

    // A record that sets no id stays None, which CreatureDatabase::AvailableCount() does not
    // count.
    CreatureID _id = CreatureID::None;
    std::int32_t _difficulty = 0;
    // Starts false, so a species has to be switched on in its record to count as available.
    bool _isAvailableInGame = false;
    // Each tunable starts at zero with its flag off, so a fresh object already returns the
    // built-in defaults from its getters.
    Tunable<std::int32_t> _currencyStart;
    Tunable<std::int32_t> _experienceRequiredToComplete;
    Tunable<float> _lastVisitedTimeTillDeath;
    Tunable<float> _sickTimeTillDeath;
    Tunable<float> _minSickTime;
    Tunable<float> _maxSickTime;
    Tunable<float> _funEmptyTime;
    Tunable<float> _funEmptyTimeTillDeath;
    Tunable<float> _funRefusalThresshold;
    Tunable<float> _careEmptyTime;
    Tunable<float> _careEmptyTimeTillDeath;
    Tunable<float> _careRefusalThresshold;
    Tunable<float> _fullnessEmptyTime;
    Tunable<float> _fullnessEmptyTimeTillDeath;
    Tunable<float> _fullnessRefusalThresshold;
    Tunable<float> _filthThresshold;
    Tunable<float> _filthFillTime;
    Tunable<float> _filthFullTimeTillDeath;
    Tunable<float> _filthRefusalThresshold;
    Tunable<float> _bladderThresshold;
    Tunable<float> _bladderFillTime;
    Tunable<float> _bladderFullTimeTillDeath;
    Tunable<float> _bladderRefusalThresshold;
    Tunable<float> _sleepThresshold;
    Tunable<float> _sleepTime;
    Tunable<float> _sleepStatsMultiplier;
    Tunable<float> _fatigueFillTime;
    Tunable<float> _fatigueFullTimeTillDeath;
    Tunable<float> _fatigueRefusalThresshold;
    // Order matters in these lists when an id occurs twice: the first entry decides, and later
    // ones have no effect on the preference getters.
    std::vector<GamePreference> _gamePreferences;
    std::vector<FoodPreference> _foodPreferences;
    std::vector<CareActionPreference> _careActionPreferences;
};
