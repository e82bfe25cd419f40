/*
 * Applies the care rules to one creature's saved data, from egg to death or trade-in. Calculate is
 * the centre: it decides whether the creature has failed since the last look, then renews its
 * mood, its predicted death and its idle love date. The handlers change stats, purse and dates,
 * save, and report to goals and analytics, most of them inside a save batch so that one action is
 * one write. What depends on the species comes from the catalogue, with fallbacks where it has no
 * entry.
 */
#include "pet/CreatureDataContainer.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "foundation/audio/AudioManager.h"
#include "pet/CareActionResult.h"
#include "pet/CareAnalytics.h"
#include "pet/FoodPurchaseResult.h"
#include "pet/GameResults.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// The order decides ties in PredictFail: when two stats would kill at the same date, the one
// listed first is recorded as the cause.
constexpr std::array<std::pair<CreatureStat, CreatureCauseOfDeath>, 6> STAT_CAUSES { {
    { CreatureStat::Fun, CreatureCauseOfDeath::Stat_Fun },
    { CreatureStat::Care, CreatureCauseOfDeath::Stat_Care },
    { CreatureStat::Fullness, CreatureCauseOfDeath::Stat_Fullness },
    { CreatureStat::Filth, CreatureCauseOfDeath::Stat_Filth },
    { CreatureStat::Bladder, CreatureCauseOfDeath::Stat_Bladder },
    { CreatureStat::Fatigue, CreatureCauseOfDeath::Stat_Fatigue },
} };

double IdleLoveHours(CreatureMood mood)
{
    switch (mood) {
    case CreatureMood::Happy: return CreatureDataContainer::IDLE_LOVE_HOURS_HAPPY;
    case CreatureMood::Sad: return CreatureDataContainer::IDLE_LOVE_HOURS_SAD;
    case CreatureMood::Neutral: return CreatureDataContainer::IDLE_LOVE_HOURS_NEUTRAL;
    }
    engine::Log::Warning("CreatureMood." + EnumName(mood) + " has not been configured");
    return CreatureDataContainer::IDLE_LOVE_HOURS_NEUTRAL;
}

// None and Unknown stand for no species, so neither is looked up in the catalogue.
bool IsSpecies(CreatureID id) { return id != CreatureID::None && id != CreatureID::Unknown; }

void SaveAll() { PlayerData::Save(); }

// Without a receiver `send` is not called at all, so a lambda passed here must not do work the
// game depends on.
template<typename Send> void Report(Send send)
{
    if (CareAnalytics* analytics = CareAnalytics::Instance())
        send(*analytics);
}

} // namespace

// Keeps only a pointer, so `data` must outlive the container. Construction can already change the
// data, since Validate replaces an egg or species that is not valid.
CreatureDataContainer::CreatureDataContainer(PlayerCreatureData& data)
    : _data(&data)
{
    Validate();
}

// Strictly after the date, while idle love is ready on the very instant of its own date.
bool CreatureDataContainer::IsSick() const { return _data->CurrentDate() > _data->SickDate(); }

bool CreatureDataContainer::IsReadyForIdleLove() const { return _data->CurrentDate() >= _data->IdleLoveDate(); }

TimeSpan CreatureDataContainer::EggAge() const
{
    // The egg's age stops at the hatch, so time lived as a creature never counts towards a rotten
    // egg.
    DateTime end = _data->isHatched ? _data->HatchDate() : _data->CurrentDate();
    // A hatch recorded under a clock set back before the creation date counts as no time.
    return std::max(end - _data->CreationDate(), TimeSpan::zero());
}

TimeSpan CreatureDataContainer::CreatureAge() const { return std::max(_data->CurrentDate() - _data->HatchDate(), TimeSpan::zero()); }

float CreatureDataContainer::Progress() const
{
    if (!_data->isInitialized || !_data->isHatched)
        return 0;
    const CreatureProperties* species = Species();
    if (!species)
        return 0;
    std::int32_t required = species->ExperienceRequiredToComplete();
    // A species authored as needing nothing is complete at once.
    if (required <= 0)
        return 1;
    // 150 of 200 gives 0.75, and 250 of 200 is held at 1. The casts come before the division,
    // which would otherwise drop the fraction.
    return std::clamp(static_cast<float>(_data->experience) / static_cast<float>(required), 0.0f, 1.0f);
}

float CreatureDataContainer::GetCreatureStat(CreatureStat stat)
{
    PlayerCreatureData::TimedValue* value = _data->GetTimedValue(stat);
    // A stat without a timed value reads as 0 here, unlike in ReadStat, which needs one to exist.
    return value ? static_cast<float>(value->Value()) : 0.0f;
}

bool CreatureDataContainer::CanItemBeUsed(ConsumableItemID id) const
{
    switch (id) {
    // A rotten egg is a fail state of its own and cannot be revived. Health is for a creature that
    // has not failed and is not already happy.
    case ConsumableItemID::Revive: return _data->failState == CreatureFailState::Dead;
    case ConsumableItemID::Health: return _data->failState == CreatureFailState::None && _data->Happiness != CreatureMood::Happy;
    default: break;
    }
    engine::Log::Error("[PhoneItemsScreenConsumableRow] ItemID " + EnumName(id) + " has not been configured");
    return false;
}

CreatureMood CreatureDataContainer::MoodOf(float mean)
{
    // The happy threshold belongs to Happy, but a mean exactly at the sad threshold is still
    // Neutral.
    CreatureMood mood = CreatureMood::Neutral;
    if (mean >= HAPPY_THRESHOLD)
        mood = CreatureMood::Happy;
    if (mean < SAD_THRESHOLD)
        mood = CreatureMood::Sad;
    return mood;
}

void CreatureDataContainer::Init(::EggID egg)
{
    if (_data->isInitialized) {
        engine::Log::Warning("[CreatureData] Creature has already been initialized!");
        return;
    }
    // One reading of the clock serves both dates, so that creation and first visit are the same
    // instant.
    DateTime now = _data->CurrentDate();
    _data->isInitialized = true;
    _data->eggID = egg;
    _data->SetCreationDate(now);
    _data->SetLastVisitDate(now);
    Validate();
}

void CreatureDataContainer::Hatch(::CreatureID species)
{
    // Everything down to the last save is one step, so the hatch records, the new creature and its
    // first dates are written together.
    PlayerData::SaveBatch step;
    PlayerData& player = PlayerData::Data();
    // Until the first trade-in each egg hatches the Default species. The swap stands before the
    // lookup and the records, so that both use the species that really hatches.
    if (player.GetTotalTradeInCount() <= 0) {
        engine::Log::Info("STILL IN TUTORIAL! Hatching CreatureID.Default INSTEAD of CreatureID." + EnumName(species));
        species = ::CreatureID::Default;
    }
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* properties = database ? database->GetCreature(species) : nullptr;

    player.RegisterEggHatched(_data->eggID);
    player.RecordCreatureHatched(species);
    // Part of the hatch's step, so that a game closed during the egg's break still opens on the device.
    player.SetProgressFlag(ProgressFlag::Hatched_A_Zof);

    DateTime now = _data->CurrentDate();
    _data->isHatched = true;
    _data->creatureID = species;
    _data->SetHatchDate(now);
    _data->SetLastVisitDate(now);
    // A species missing from the catalogue becomes Default below; until then it starts with the
    // built-in purse.
    _data->currency = properties ? properties->CurrencyStart() : CreatureProperties::CURRENCY_START_DEFAULT;
    _data->ResetStats();
    // Must come before Calculate, whose death prediction starts from the sick date.
    NewSickDate(properties);
    Calculate();
    SaveAll();
    Validate();
    // Validate may just have changed the species to Default, so the data is saved once more.
    SaveAll();
}

void CreatureDataContainer::Validate()
{
    // Without a chosen egg there is no id to judge.
    if (!_data->isInitialized)
        return;
    if (_data->isHatched) {
        if (_data->creatureID == ::CreatureID::None)
            return;
        const CreatureDatabase* database = CreatureDatabase::Instance();
        // Without a catalogue nothing can be judged; repairing then would turn every creature into Default.
        if (!database)
            return;
        const CreatureProperties* species = database->GetCreature(_data->creatureID);
        // A species that is in the catalogue but not available in the game is replaced just like
        // one that is missing.
        if (!species || !species->IsAvailableInGame()) {
            // Called while the old id is still in place; the repair below overwrites it.
            PlayerData::KeepBackupBeforeRepair("CREATURE '" + EnumName(_data->creatureID) + "' IS NOT VALID, CHANGING TO DEFAULT");
            _data->creatureID = ::CreatureID::Default;
        }
        return;
    }
    const EggDatabase* eggs = EggDatabase::Instance();
    if (!eggs)
        return;
    const EggProperties* egg = eggs->GetEgg(_data->eggID);
    // Only an egg that has not hatched gets here. It must also be unlocked for this player, not
    // just be in the catalogue.
    if (!egg || !egg->IsAvailableInGame() || !PlayerData::Data().IsEggUnlocked(_data->eggID)) {
        PlayerData::KeepBackupBeforeRepair("EGG '" + EnumName(_data->eggID) + "' IS NOT VALID, CHANGING TO DEFAULT");
        _data->eggID = ::EggID::Plain;
    }
}

void CreatureDataContainer::Calculate()
{
    // No egg chosen yet: nothing runs.
    if (!_data->isInitialized)
        return;
    // A failed creature stays as it is: its fail date and cause are not worked out again, and its
    // mood is held at Neutral.
    if (_data->failState != CreatureFailState::None) {
        _data->Happiness = CreatureMood::Neutral;
        return;
    }
    DateTime now = _data->CurrentDate();
    const EggDatabase* eggs = EggDatabase::Instance();
    const EggProperties* egg = eggs ? eggs->GetEgg(_data->eggID) : nullptr;
    if (egg && TotalSeconds(EggAge()) > static_cast<double>(egg->TimeUntilDeath())) {
        // The fail screen's handling writes the save.
        _data->SetFailDate(now);
        _data->failState = CreatureFailState::RottenEgg;
        return;
    }
    // An egg that is still good has no mood or stats to work out, so the rest is for hatched
    // creatures of a real species.
    if (!_data->isHatched || !IsSpecies(_data->creatureID))
        return;
    const CreatureProperties* species = Species();
    if (!species)
        return;

    // The stored fail date was predicted at the last look; care given since then may have moved the
    // care values' death dates, so the prediction is made again from the same look before it kills.
    // The later of the two stands: care postpones a death, and nothing after the look (the end of the
    // tutorial, say) brings one forward.
    FailPrediction due = PredictFail(_data->LastVisitDate(), *species);
    if (_data->FailDate() > due.date)
        due = { _data->FailDate(), _data->failCause };
    // The due date itself is still survived; only a later look kills.
    if (now > due.date) {
        // The death and the goal that counts it are one write.
        PlayerData::SaveBatch step;
        _data->Happiness = CreatureMood::Neutral;
        _data->failState = CreatureFailState::Dead;
        // Records when the death was due, not when it was noticed: due on Monday and opened on
        // Wednesday, it died on Monday.
        _data->SetFailDate(due.date);
        _data->failCause = due.cause;
        GoalManager::IncrementGoal(GoalType::Zofs_Failed);
        Report([&](CareAnalytics& analytics) { analytics.ZofFailed(due.cause); });
        SaveAll();
        return;
    }

    // The order counts: the mood comes first because the idle love date depends on it, and the
    // look is recorded at the same `now` from which the next death is predicted.
    UpdateMood();
    _data->SetLastVisitDate(now);
    FailPrediction next = PredictFail(now, *species);
    _data->SetFailDate(next.date);
    _data->failCause = next.cause;
    UpdateIdleLoveDate();
    SaveAll();
}

// Starts with death by neglect and lets each earlier date replace it. If neglect falls on day 3,
// fullness on day 2 and sickness also on day 2, the result is day 2 with fullness as the cause,
// because sickness is not strictly earlier.
CreatureDataContainer::FailPrediction CreatureDataContainer::PredictFail(DateTime lastVisit, const CreatureProperties& species)
{
    FailPrediction prediction { lastVisit.AddSeconds(species.LastVisitedDeathTime()), CreatureCauseOfDeath::Neglect };
    // Only a strictly earlier date wins: on equal dates the cause found first stays.
    for (const auto& [stat, cause] : STAT_CAUSES) {
        DateTime death = _data->GetTimedValue(stat)->DateAtDeath();
        if (death < prediction.date)
            prediction = { death, cause };
    }
    DateTime sickDeath = _data->SickDate().AddSeconds(species.SickDeathTime());
    if (sickDeath < prediction.date)
        prediction = { sickDeath, CreatureCauseOfDeath::Sick };
    // Before the first trade-in this replaces the result outright, even where a stat or sickness
    // would kill sooner.
    if (PlayerData::Data().GetTotalTradeInCount() <= 0)
        prediction = { lastVisit.AddDays(TUTORIAL_DAYS_UNTIL_DEATH), CreatureCauseOfDeath::Neglect };
    return prediction;
}

void CreatureDataContainer::UpdateMood()
{
    // Single precision, as the thresholds are.
    auto good = [this](CreatureStat stat) { return static_cast<float>(ReadStat(stat)); };
    // Filth, bladder and fatigue are better when low, so they are turned round to let 1 mean good
    // for all six. With the first three at 1 and these at 0.5, the mean is (3 + 1.5) / 6 = 0.75.
    auto bad = [this](CreatureStat stat) { return 1.0f - static_cast<float>(ReadStat(stat)); };
    float mean = (good(CreatureStat::Fun) + good(CreatureStat::Care) + good(CreatureStat::Fullness) + bad(CreatureStat::Filth)
                     + bad(CreatureStat::Bladder) + bad(CreatureStat::Fatigue))
        / 6.0f;
    _data->Happiness = MoodOf(mean);
}

void CreatureDataContainer::UpdateIdleLoveDate()
{
    // The date moves only while the creature is awake and has none to give: it becomes ready only
    // when nobody looked for that long.
    if (IsSleeping() || IsReadyForIdleLove())
        return;
    _data->SetIdleLoveDate(_data->CurrentDate().AddHours(IdleLoveHours(_data->Happiness)));
}

bool CreatureDataContainer::TryPurchase(std::int32_t cost)
{
    // A cost equal to the purse is allowed and leaves 0. On false nothing has been changed or
    // saved.
    if (_data->currency < cost)
        return false;
    // Widened before the minus sign, since the negative of the smallest 32-bit number does not fit
    // into 32 bits.
    _data->currency = SaturatingAdd(_data->currency, -static_cast<std::int64_t>(cost));
    SaveAll();
    return true;
}

void CreatureDataContainer::HandleGameResult(const GameResults& result)
{
    PlayerData::SaveBatch step;
    PlayerData::Data().RecordCreatureGamePlayed(_data->creatureID, result.gameID);
    const CreatureProperties* species = Species();
    CreaturePreference preference = species ? species->GetGamePreference(result.gameID) : CreaturePreference::None;
    // The attitude's value is added to the base fun: a base of 0.25 and a like value of 0.25 give
    // 0.5. Care works differently, as GetCareValue picks one value instead of adding.
    double fun = static_cast<double>(result.fun);
    if (preference == CreaturePreference::Dislike)
        fun += static_cast<double>(result.funDislike);
    else if (preference == CreaturePreference::Like)
        fun += static_cast<double>(result.funLike);
    AddToStat(CreatureStat::Fun, fun);
    AddToStat(CreatureStat::Fullness, static_cast<double>(result.fullness));
    AddToStat(CreatureStat::Filth, static_cast<double>(result.filth));
    AddToStat(CreatureStat::Fatigue, static_cast<double>(result.fatigue));
    // The same pixels count twice, as money to spend and as experience towards completion.
    std::int32_t pixels = result.PixelCount();
    _data->currency = SaturatingAdd(_data->currency, pixels);
    _data->experience = SaturatingAdd(_data->experience, pixels);
    SaveAll();
    GoalManager::AddGoalValue(GoalType::Zofs_Experience_Gained, pixels);
    Report([&](CareAnalytics& analytics) { analytics.MinigamePlayed(result.gameID, result.wins); });
}

void CreatureDataContainer::HandleFoodPurchasedResult(const FoodPurchaseResult& result)
{
    PlayerData::SaveBatch step;
    PlayerData::Data().RecordCreatureFoodEaten(_data->creatureID, result.foodID);
    // Takes the cost away whichever sign it is stored with: 5 and -5 both cost 5.
    _data->currency = SaturatingAdd(_data->currency, -std::abs(static_cast<std::int64_t>(result.cost)));
    AddToStat(CreatureStat::Fullness, static_cast<double>(result.TotalFullnessValue()));
    AddToStat(CreatureStat::Bladder, static_cast<double>(result.TotalBladderValue()));
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Fed);
    Report([&](CareAnalytics& analytics) { analytics.ZofFed(result.foodID, result.preference); });
}

void CreatureDataContainer::HandleCareActionResult(const CareActionResult& result)
{
    PlayerData::SaveBatch step;
    PlayerData::Data().RecordCreatureCareAction(_data->creatureID, result.careActionID);
    const CreatureProperties* species = Species();
    // Without a catalogue entry the attitude is None, so the neutral care value is given.
    CreaturePreference preference = species ? species->GetCareActionPreference(result.careActionID) : CreaturePreference::None;
    AddToStat(CreatureStat::Care, static_cast<double>(result.GetCareValue(preference)));
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Cared_For);
    Report([&](CareAnalytics& analytics) { analytics.ZofCaredFor(result.careActionID, preference); });
}

void CreatureDataContainer::HandleCreaturePoopHappy()
{
    PlayerData::SaveBatch step;
    // Empties the bladder completely; the sad form only lowers it by a quarter and also costs care
    // and fun and adds filth.
    SetStat(CreatureStat::Bladder, 0);
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Pooped_Happy);
    Report([](CareAnalytics& analytics) { analytics.ZofPoopedGood(); });
}

void CreatureDataContainer::HandleCreaturePoopSad()
{
    PlayerData::SaveBatch step;
    AddToStat(CreatureStat::Bladder, -0.25);
    AddToStat(CreatureStat::Care, -0.5);
    AddToStat(CreatureStat::Fun, -0.25);
    AddToStat(CreatureStat::Filth, 1);
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Pooped_Sad);
    Report([](CareAnalytics& analytics) { analytics.ZofPoopedBad(); });
}

void CreatureDataContainer::HandleCleanfilth()
{
    PlayerData::SaveBatch step;
    SetStat(CreatureStat::Filth, 0);
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Bathed);
    Report([](CareAnalytics& analytics) { analytics.ZofBathed(); });
}

void CreatureDataContainer::HandleSicknessCured()
{
    PlayerData::SaveBatch step;
    // The new date replaces the one that has passed, and it has to be set before Calculate, which
    // predicts death by sickness from it.
    NewSickDate(Species());
    Calculate();
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Sicknesses_Cured);
    Report([](CareAnalytics& analytics) { analytics.ZofSicknessCured(); });
}

bool CreatureDataContainer::TryPurchaseCareAction(std::int32_t cost, const CareActionResult& result)
{
    // The outer batch spans the purchase and the care, each of which saves by itself, so that
    // payment and effect are one write.
    PlayerData::SaveBatch step;
    // A cost of 0 or less skips the purse, and the care is given without payment.
    if (cost > 0 && !TryPurchase(cost))
        return false;
    HandleCareActionResult(result);
    return true;
}

bool CreatureDataContainer::TryPurchaseCure()
{
    PlayerData::SaveBatch step;
    if (!TryPurchase(CURE_COST))
        return false;
    HandleSicknessCured();
    return true;
}

void CreatureDataContainer::ClaimIdleLove()
{
    PlayerData::SaveBatch step;
    _data->experience = SaturatingAdd(_data->experience, IDLE_LOVE_AMOUNT);
    GoalManager::AddGoalValue(GoalType::Zofs_Experience_Gained, IDLE_LOVE_AMOUNT);
    // Set here because UpdateIdleLoveDate leaves a date that is ready alone; without this the love
    // just claimed would remain ready.
    _data->SetIdleLoveDate(_data->CurrentDate().AddHours(IdleLoveHours(_data->Happiness)));
    SaveAll();
}

// Fixes the stats at their present values. Callers run it before they change the activity or the
// doubled flag, so that the time up to now is counted under the old state and only later time
// under the new one.
void CreatureDataContainer::ReanchorForActivityChange()
{
    SetStat(CreatureStat::Fatigue, ReadStat(CreatureStat::Fatigue));
    _data->SetAllValuesToCurrent();
}

void CreatureDataContainer::StartCreatureSleep()
{
    PlayerData::SaveBatch step;
    // Any activity refuses sleep, a trade-in as well as a sleep already begun.
    if (_data->currentActivity != CreatureActivity::None) {
        engine::Log::Error("[PlayerCreatureData] Can't start sleep unless CurrentActivity is None");
        return;
    }
    ReanchorForActivityChange();
    _data->currentActivity = CreatureActivity::Sleeping;
    // The flag may be left over from an earlier sleep, since ending one does not clear it.
    _data->isSleepSpeedDoubled = false;
    SaveAll();
    GoalManager::IncrementGoal(GoalType::Zofs_Put_To_Sleep);
}

void CreatureDataContainer::EndCreatureSleep()
{
    if (_data->currentActivity != CreatureActivity::Sleeping) {
        engine::Log::Error("[PlayerCreatureData] Can't end sleep unless CurrentActivity is Sleeping");
        return;
    }
    ReanchorForActivityChange();
    // Set before Calculate, because the idle love date does not move while the creature sleeps.
    _data->currentActivity = CreatureActivity::None;
    Calculate();
    SaveAll();
}

void CreatureDataContainer::DoubleSleepSpeed()
{
    if (_data->currentActivity != CreatureActivity::Sleeping) {
        engine::Log::Error("[PlayerCreatureData] Can't double sleep speed when creature isn't sleeping!");
        return;
    }
    // Speed is doubled at most once per sleep; the next StartCreatureSleep makes it possible
    // again.
    if (_data->isSleepSpeedDoubled) {
        engine::Log::Error("[PlayerCreatureData] Sleep Speed is already doubled! Aborting");
        return;
    }
    ReanchorForActivityChange();
    _data->isSleepSpeedDoubled = true;
    SaveAll();
}

void CreatureDataContainer::HandleItemUse(const HeartSpawner& spawnHeart, ConsumableItemID id)
{
    PlayerData::SaveBatch step;
    engine::Log::Info("[PlayerCreatureData] USING ITEM: " + EnumName(id));
    auto hearts = [&spawnHeart] {
        // The spawner may be empty: the item then works without showing hearts.
        if (!spawnHeart)
            return;
        for (int i = 0; i < ITEM_HEARTS; ++i)
            spawnHeart();
    };
    switch (id) {
    case ConsumableItemID::Revive:
        hearts();
        // Cleared before Calculate, which returns at once for a creature in a fail state and would
        // leave mood and dates as they were.
        _data->failState = CreatureFailState::None;
        _data->ResetStats();
        _data->SetIdleLoveDate(_data->CurrentDate().AddDays(REVIVE_IDLE_LOVE_DAYS));
        NewSickDate(Species());
        Calculate();
        AudioManager::PlaySFX("item_revive");
        break;
    case ConsumableItemID::Health:
        hearts();
        // Sets each stat to its best end, 1 for the good ones and 0 for the bad ones. The cure
        // that follows runs Calculate, so the mood is taken from these values.
        SetStat(CreatureStat::Fun, 1);
        SetStat(CreatureStat::Care, 1);
        SetStat(CreatureStat::Fullness, 1);
        SetStat(CreatureStat::Filth, 0);
        SetStat(CreatureStat::Bladder, 0);
        SetStat(CreatureStat::Fatigue, 0);
        HandleSicknessCured();
        AudioManager::PlaySFX("item_health");
        break;
    case ConsumableItemID::Double: break;
    default: engine::Log::Error("[PlayerCreatureData] ItemID " + EnumName(id) + " has not been configured"); break;
    }
    Calculate();
    SaveAll();
}

void CreatureDataContainer::SetAsTradedIn()
{
    PlayerData::SaveBatch step;
    Report([&](CareAnalytics& analytics) { analytics.ZofTradedIn(_data->creatureID); });
    // This activity also keeps a sleep from being started on the creature.
    _data->currentActivity = CreatureActivity::Trading_In;
    SaveAll();
    PlayerData::Data().SetProgressFlag(ProgressFlag::Traded_A_Zof);
}

void CreatureDataContainer::SetAsMurderedAtGraveyard()
{
    // The flag and the goal write as they count: one write with the death.
    PlayerData::SaveBatch step;
    Report([&](CareAnalytics& analytics) { analytics.ZofMurdered(_data->creatureID); });
    // The cause stays Murder: with the fail state set to Dead, Calculate returns before it
    // predicts a cause.
    _data->failCause = CreatureCauseOfDeath::Murder;
    _data->failState = CreatureFailState::Dead;
    PlayerData::Data().SetProgressFlag(ProgressFlag::Murdered_A_Zof_At_Graveyard);
    GoalManager::IncrementGoal(GoalType::Zofs_Murdered_At_Graveyard);
    SaveAll();
}

// Null when the id is no species, no catalogue is registered or the lookup finds none, so callers
// must test the result or have a fallback.
const CreatureProperties* CreatureDataContainer::Species() const
{
    if (!IsSpecies(_data->creatureID))
        return nullptr;
    const CreatureDatabase* database = CreatureDatabase::Instance();
    return database ? database->GetCreature(_data->creatureID) : nullptr;
}

// Draws a random delay in seconds between the species' limits and counts it from now: limits of
// 100 and 300 with a draw of 250 make it sick in 250 seconds. A null species uses the built-in
// limits.
void CreatureDataContainer::NewSickDate(const CreatureProperties* species)
{
    float low = species ? species->MinSickTime() : CreatureProperties::MIN_SICK_TIME_DEFAULT;
    float high = species ? species->MaxSickTime() : CreatureProperties::MAX_SICK_TIME_DEFAULT;
    float seconds = engine::Services::Rng().Range(low, high);
    _data->SetSickDate(_data->CurrentDate().AddSeconds(seconds));
}

// The stat must have a timed value, as the pointer is used without a check; the same holds for
// SetStat.
double CreatureDataContainer::ReadStat(CreatureStat stat) { return _data->GetTimedValue(stat)->Value(); }

void CreatureDataContainer::SetStat(CreatureStat stat, double value) { _data->GetTimedValue(stat)->SetValue(value); }
