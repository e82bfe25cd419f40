#pragma once

#include "data/Forward.h"
#include "data/save/DateTime.h"
#include "data/save/PlayerCreatureData.h"
#include "data/vocabulary/ConsumableItemID.h"
#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/EggID.h"
#include "pet/Forward.h"

#include <cstdint>
#include <functional>

class CareActionResult;
class FoodPurchaseResult;

// The care rules of one creature: mood, predicted death and its cause, rotting eggs, sickness, idle
// love, and what meals, care, games, the toilet, baths, cures, items and sleep do to it. The only code
// that changes a creature record after it is made. The record belongs to its device slot; a new
// container is made whenever the slot gets a new record. Every change writes the whole player record
// before it returns, in one write with the goals and records that count it (unless a batch of the
// caller's is open, which then writes it).
class CreatureDataContainer {
public:
    // Experience given by one idle love.
    static constexpr std::int32_t IDLE_LOVE_AMOUNT = 5;
    // The hospital's price of a cure.
    static constexpr std::int32_t CURE_COST = 10;
    // Until the idle love is ready again, by the mood at the last look.
    static constexpr double IDLE_LOVE_HOURS_HAPPY = 1;
    static constexpr double IDLE_LOVE_HOURS_NEUTRAL = 2.2;
    static constexpr double IDLE_LOVE_HOURS_SAD = 1000;
    // Mean care value from which the creature is happy, and below which it is sad.
    static constexpr float HAPPY_THRESHOLD = 0.8f;
    static constexpr float SAD_THRESHOLD = 0.17f;
    // Before the first trade-in a creature dies only after this long without a look.
    static constexpr double TUTORIAL_DAYS_UNTIL_DEATH = 10;
    static constexpr double REVIVE_IDLE_LOVE_DAYS = 10;
    static constexpr int ITEM_HEARTS = 3;

    // Called once per heart to show on the device's screen.
    using HeartSpawner = std::function<void()>;

    // Keeps the record (it must outlive the container) and validates it.
    explicit CreatureDataContainer(PlayerCreatureData& data);

    // Queries (no side effects)

    const PlayerCreatureData& Data() const { return *_data; }
    ::EggID EggID() const { return _data->eggID; }
    ::CreatureID CreatureID() const { return _data->creatureID; }
    bool IsInitialized() const { return _data->isInitialized; }
    bool HasHatched() const { return _data->isHatched; }
    std::int32_t Currency() const { return _data->currency; }
    std::int32_t Experience() const { return _data->experience; }
    std::int32_t FamilyLineage() const { return _data->familyLineageLength; }
    CreatureFailState FailState() const { return _data->failState; }
    bool HasFailed() const { return _data->failState != CreatureFailState::None; }
    bool HasBeenTradedIn() const { return _data->currentActivity == CreatureActivity::Trading_In; }
    bool IsSleeping() const { return _data->currentActivity == CreatureActivity::Sleeping; }
    bool IsSleepSpeedDoubled() const { return _data->isSleepSpeedDoubled; }
    // The mood as the last Calculate left it.
    CreatureMood Happiness() const { return _data->Happiness; }
    // Later than the sick date.
    bool IsSick() const;
    // At or after the idle-love date.
    bool IsReadyForIdleLove() const;
    // Hatch date minus creation date once hatched, else now minus creation date.
    TimeSpan EggAge() const;
    TimeSpan CreatureAge() const;
    // Experience over the species' experience to complete, 0..1; 0 before hatching.
    float Progress() const;
    bool CanTradeInForStars() const { return Progress() >= 1; }
    // The current value (0..1) under the species' rates; 0 for a value that is not one of the six.
    float GetCreatureStat(CreatureStat stat);
    bool CanPurchaseBeMade(std::int32_t cost) const { return _data->currency >= cost; }
    // Revive only for a dead creature; Health only for a living one that is not happy.
    bool CanItemBeUsed(ConsumableItemID id) const;

    // The mood of a mean care value.
    static CreatureMood MoodOf(float mean);

    // An egg was chosen for the slot; warns and changes nothing when one was chosen already. Does not
    // write (the slot's owner does).
    void Init(::EggID egg);
    // The egg hatches into the species (Default until the player's first trade-in), counted and flagged
    // as the player's hatch; one write.
    void Hatch(::CreatureID species);

    // The clock step: mood, rot, death, fail date and idle love, written at once.

    void Calculate();
    void UpdateFromHomeScreen() { Calculate(); }
    void UpdateFromSleepScreen() { Calculate(); }
    void UpdateFromScreenManagerBeforeHome() { Calculate(); }
    void UpdateFromGameEndScreen() { Calculate(); }

    // Results and care; each writes.

    // False, and nothing changes, when the pixels are short of the cost.
    bool TryPurchase(std::int32_t cost);
    void HandleGameResult(const GameResults& result);
    // Pays the price without checking it (the food screen checks beforehand).
    void HandleFoodPurchasedResult(const FoodPurchaseResult& result);
    void HandleCareActionResult(const CareActionResult& result);
    // Pays `cost` (none when it is 0 or less) and gives the care, both in one save write; false, and
    // nothing changes, when the pixels are short.
    bool TryPurchaseCareAction(std::int32_t cost, const CareActionResult& result);
    void HandleCreaturePoopHappy();
    void HandleCreaturePoopSad();
    void HandleCleanfilth();
    void HandleSicknessCured();
    // Pays CURE_COST and cures, both in one save write; false, and nothing changes, when the pixels
    // are short.
    bool TryPurchaseCure();
    void ClaimIdleLove();

    // Sleep; a call in the wrong activity logs an error and changes nothing.

    void StartCreatureSleep();
    void EndCreatureSleep();
    void DoubleSleepSpeed();

    // Items (taking the item from the stock is the caller's business)

    // Revive, Health or Double on this creature; hearts rise through `spawnHeart` (may be empty).
    void HandleItemUse(const HeartSpawner& spawnHeart, ConsumableItemID id);

    // Starts a trade-in (the slot's owner pays and replaces the record); writes.
    void SetAsTradedIn();
    // A record still marked as trading in when no trade-in was written for it goes back to the
    // player awake; writes.
    void CancelTradeIn();
    // Dead by murder, counted with its flag and goal; one write.
    void SetAsMurderedAtGraveyard();

private:
    struct FailPrediction {
        DateTime date;
        CreatureCauseOfDeath cause = CreatureCauseOfDeath::Neglect;
    };

    // The moment and cause of death for a creature last looked at on `lastVisit`, from its care
    // values' death dates and its sick date as they stand.
    FailPrediction PredictFail(DateTime lastVisit, const CreatureProperties& species);
    void UpdateMood();
    void UpdateIdleLoveDate();
    void Validate();
    const CreatureProperties* Species() const;
    void NewSickDate(const CreatureProperties* species);
    double ReadStat(CreatureStat stat);
    void SetStat(CreatureStat stat, double value);
    void AddToStat(CreatureStat stat, double amount) { SetStat(stat, ReadStat(stat) + amount); }
    // Fatigue re-recorded at its current value, then every value re-anchored under the rates in force.
    void ReanchorForActivityChange();

    PlayerCreatureData* _data;
};
