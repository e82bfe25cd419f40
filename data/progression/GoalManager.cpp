/*
 * Ties the goal counters in PlayerData to a fixed table of reward ladders. Counting passes
 * straight through to the player data; the ready check compares a counter with the target at the
 * goal's reward index, which is the number of targets already collected. CollectReward pays one
 * target per call, in ladder order, and moves that index on, so a counter that has passed several
 * targets needs several calls. Targets taken from the catalogues keep the values of the first
 * build until Unload drops the table, so the catalogues should be available before the first
 * query.
 */
#include "data/progression/GoalManager.h"

#include "data/analytics/EconomyAnalytics.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/AchievementIDs.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Platform.h"
#include "foundation/messaging/Messenger.h"

#include <algorithm>
#include <memory>

namespace {

std::int32_t AvailableSpeciesCount()
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    return database ? database->AvailableCount() : 0;
}

// The last Eggs_Found_Total target is this number, so making another egg available raises that
// target at the next build of the table.
std::int32_t AvailableEggCount()
{
    const EggDatabase* database = EggDatabase::Instance();
    return database ? database->AvailableCount() : 0;
}

// The backgrounds a player can still come to own. The counter counts first unlocks only, and the
// default rooms are owned from the start, so the full catalogue count could never be reached.
std::int32_t UnlockableBackgroundCount()
{
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    if (!database)
        return 0;
    std::int32_t count = 0;
    for (int i = 0; i < database->Count(); ++i) {
        const BackgroundProperties* background = database->GetBackgroundFromIndex(i);
        // Both tests are needed: with 12 backgrounds, 2 of them unavailable and 3 others owned
        // from the start, the result is 7.
        if (background->IsAvailableInGame() && !background->IsUnlockedByDefault())
            ++count;
    }
    return count;
}

// Falls back to the value of a default-built CreatureProperties when the catalogue or its default
// species is missing.
std::int32_t DefaultSpeciesExperience()
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = database ? database->GetCreature(CreatureID::Default) : nullptr;
    return species ? species->ExperienceRequiredToComplete() : CreatureProperties().ExperienceRequiredToComplete();
}

// GoalTarget's constructor is explicit, so a plain list of numbers cannot become targets by
// itself. The targets made here have no key, rewards or achievement of their own.
std::vector<GoalTarget> Targets(std::initializer_list<std::int32_t> values)
{
    std::vector<GoalTarget> targets;
    for (std::int32_t value : values)
        targets.emplace_back(value);
    return targets;
}

// Gives separate equal receipts instead of one with a larger count: CollectReward raises the HUD
// message once per receipt, so revives(3) is announced three times. A negative number must not be
// passed, since the cast would turn it into a huge length.
std::vector<ItemReceipt> Repeat(const ItemReceipt& receipt, int times)
{
    return std::vector<ItemReceipt>(static_cast<std::size_t>(times), receipt);
}

// Saved reward indexes are positions in these ladders: index 2 of Zofs_Hatched_Total means that 1
// and 10 are collected and 25 is next. Appending a target keeps them valid, while inserting or
// removing one in the middle shifts what they point to. Give a type only one timeline, because
// GetGoalTimeline stops at the first match.
std::vector<GoalTimeline> BuildTimelines()
{
    using enum GoalType;
    using Receipt = ItemReceipt;
    using Target = GoalTarget;
    const auto stars = [](std::int32_t count) { return std::vector<Receipt> { Receipt::Stars(count) }; };
    const auto revives = [](int count) { return Repeat(Receipt::Consumable(ConsumableItemID::Revive, 1), count); };
    const std::int32_t species = AvailableSpeciesCount();

    std::vector<GoalTimeline> timelines;
    // No default rewards are passed, so these targets pay three stars each. The empty string and
    // braces only hold the places of the key and the own rewards in front of the achievement.
    timelines.emplace_back(Zofs_Hatched_Total,
        std::vector<Target> { Target(1, "goal/hatch first zof"), Target(10), Target(25),
            Target(50, "", {}, std::string(AchievementIDs::ZOFS_HATCHED_TOTAL_50)), Target(99) });
    // The last target follows the species catalogue. A player who has collected it stays finished
    // when species are added, because the index is then already past the end.
    timelines.emplace_back(Zofs_Hatched_Unique,
        std::vector<Target> {
            Target(3), Target(10), Target(25), Target(species, "", {}, std::string(AchievementIDs::ZOFS_HATCHED_UNIQUE_ALL)) },
        stars(5));
    timelines.emplace_back(Zofs_Traded_Total,
        std::vector<Target> { Target(1, "goal/trade first zof"), Target(10), Target(50),
            Target(100, "", {}, std::string(AchievementIDs::ZOFS_TRADED_TOTAL_100)), Target(1000) });
    timelines.emplace_back(Zofs_Traded_Unique,
        std::vector<Target> {
            Target(3), Target(10), Target(25), Target(species, "", {}, std::string(AchievementIDs::ZOFS_TRADED_UNIQUE_ALL)) });
    timelines.emplace_back(Zofs_Failed,
        std::vector<Target> { Target(5), Target(10), Target(25), Target(50, "", revives(1)), Target(99, "", revives(3)) }, stars(1));
    timelines.emplace_back(Zofs_Murdered_At_Graveyard, std::vector<Target> { Target(10), Target(100, "", revives(3)) }, stars(1));
    const auto careLadder = [&](GoalType careGoal) {
        timelines.emplace_back(careGoal, std::vector<Target> { Target(1), Target(10), Target(100), Target(1000, "", stars(20)) }, stars(2));
    };
    careLadder(Zofs_Pooped_Happy);
    timelines.emplace_back(Zofs_Pooped_Sad, Targets({ 10, 100, 1000 }), stars(1));
    for (GoalType careGoal : { Zofs_Bathed, Zofs_Fed, Zofs_Cared_For, Zofs_Put_To_Sleep })
        careLadder(careGoal);
    timelines.emplace_back(Zofs_Sicknesses_Cured, std::vector<Target> { Target(1), Target(10), Target(100, "", stars(20)) });
    // The second target comes from the default species, so the ladder rises only while that value
    // lies between 10 and 1000.
    timelines.emplace_back(Zofs_Experience_Gained,
        std::vector<Target> { Target(10), Target(DefaultSpeciesExperience()), Target(1000),
            Target(10000, "", {}, std::string(AchievementIDs::EXPERIENCE_GAINED_10000)) });
    timelines.emplace_back(Tutorial_Map_Screen_Visited, Targets({ 1 }), stars(2));
    timelines.emplace_back(Tutorial_Map_Game_Screen_Visited, Targets({ 1 }), stars(2));
    timelines.emplace_back(Tutorial_Training_Checklist_Complete, Targets({ 1 }), stars(10));
    timelines.emplace_back(Eggs_Found_Total,
        std::vector<Target> {
            Target(3), Target(8), Target(AvailableEggCount(), "", stars(10), std::string(AchievementIDs::EGGS_FOUND_ALL)) });
    timelines.emplace_back(
        Devices_Unlocked, std::vector<Target> { Target(5), Target(10), Target(25), Target(50), Target(99, "", stars(10)) });
    timelines.emplace_back(
        Backgrounds_Unlocked, std::vector<Target> { Target(2), Target(7), Target(UnlockableBackgroundCount(), "", stars(10)) });
    timelines.emplace_back(Avatar_Items_Unlocked, std::vector<Target> { Target(5), Target(10), Target(25), Target(50, "", stars(10)) });
    timelines.emplace_back(Social_Photos_Taken,
        std::vector<Target> { Target(1, "goal/social first photo taken"), Target(5), Target(10), Target(25), Target(50), Target(99) });
    timelines.emplace_back(Social_Photos_Shared,
        std::vector<Target> { Target(1, "goal/social first photo shared"), Target(5), Target(10), Target(25),
            Target(50, "", {}, std::string(AchievementIDs::PHOTOS_SHARED_50)), Target(99, "", stars(99)) });
    timelines.emplace_back(Games_Played,
        std::vector<Target> {
            Target(1, "goal/game first play"), Target(5), Target(10), Target(25), Target(50), Target(99, "", stars(10)) });
    timelines.emplace_back(Games_Won,
        std::vector<Target> { Target(1, "goal/game first win"), Target(5), Target(50, "", {}, std::string(AchievementIDs::GAMES_WON_50)),
            Target(500, "", stars(50)) });
    timelines.emplace_back(Games_Failed, std::vector<Target> { Target(1, "goal/game first loss"), Target(5), Target(50), Target(500) });
    timelines.emplace_back(Gifts_Received, Targets({ 5, 10, 25, 50, 99 }));
    timelines.emplace_back(Gifts_Opened, Targets({ 5, 10, 25, 50, 99 }));
    timelines.emplace_back(Player_Level_Reached,
        std::vector<Target> { Target(2), Target(5, "", {}, std::string(AchievementIDs::LEVEL_REACHED_5)),
            Target(10, "", {}, std::string(AchievementIDs::LEVEL_REACHED_10)), Target(15),
            Target(20, "", stars(100), std::string(AchievementIDs::LEVEL_REACHED_20)) });
    timelines.emplace_back(Player_Stars_Obtained, Targets({ 100, 1000, 10000, 100000 }));
    timelines.emplace_back(Player_Rewards_Doubled, Targets({ 1, 10, 25, 50, 99 }));
    // One receipt with a count of 3, so the HUD message is raised once, unlike the repeated
    // revives above.
    timelines.emplace_back(Item_Double_Used, Targets({ 10 }), std::vector<Receipt> { Receipt::Consumable(ConsumableItemID::Double, 3) });
    timelines.emplace_back(Item_Revive_Used, Targets({ 10 }), std::vector<Receipt> { Receipt::Consumable(ConsumableItemID::Revive, 1) });
    timelines.emplace_back(Item_Health_Used, Targets({ 10 }), std::vector<Receipt> { Receipt::Consumable(ConsumableItemID::Health, 2) });
    return timelines;
}

std::unique_ptr<std::vector<GoalTimeline>>& Table()
{
    static engine::RunLocal<std::unique_ptr<std::vector<GoalTimeline>>> table;
    return *table;
}

} // namespace

void GoalManager::AddGoalValue(GoalType type, std::int32_t value) { PlayerData::Data().AddGoalValue(type, value); }

std::int32_t GoalManager::GetGoalValue(GoalType type) { return PlayerData::Data().GetGoalValue(type); }

std::int32_t GoalManager::GetGoalRewardIndex(GoalType type) { return PlayerData::Data().GetGoalRewardIndex(type); }

const std::vector<GoalTimeline>& GoalManager::Timelines()
{
    auto& table = Table();
    if (!table)
        table = std::make_unique<std::vector<GoalTimeline>>(BuildTimelines());
    return *table;
}

// Destroys the table, so references and pointers obtained from Timelines or GetGoalTimeline dangle
// after this call. Saved counters and reward indexes are not touched.
void GoalManager::Unload() { Table().reset(); }

const GoalTimeline* GoalManager::GetGoalTimeline(GoalType type)
{
    for (const GoalTimeline& timeline : Timelines()) {
        if (timeline.type == type)
            return &timeline;
    }
    return nullptr;
}

// Looks only at the next target to collect. With Zofs_Hatched_Total at 30 and index 2 the target
// is 25, so it is ready; once that is collected, index 3 asks for 50 and it is not.
bool GoalManager::IsGoalReadyToCollect(GoalType type)
{
    const GoalTimeline* timeline = GetGoalTimeline(type);
    if (!timeline)
        return false;
    // A goal never counted has collected nothing and reached nothing: no entry needs to be made for it.
    PlayerProgressData& progress = PlayerData::Data().ProgressData();
    if (!progress.DoesGoalExist(type))
        return false;
    std::int32_t index = progress.GetGoalRewardIndex(type);
    // An index equal to the size means that the whole ladder is collected. The check also keeps an
    // out-of-range index from reading outside the vector.
    if (index < 0 || index >= static_cast<std::int32_t>(timeline->targets.size()))
        return false;
    return progress.GetGoalValue(type) >= timeline->targets[static_cast<std::size_t>(index)].targetValue;
}

// Counts goals, not targets: a counter that has passed three uncollected targets adds 1.
int GoalManager::GetReadyCount()
{
    int count = 0;
    for (const GoalTimeline& timeline : Timelines()) {
        if (timeline.type != GoalType::None && IsGoalReadyToCollect(timeline.type))
            ++count;
    }
    return count;
}

bool GoalManager::IsGoalReachedAtIndex(GoalType type, int index)
{
    const GoalTimeline* timeline = GetGoalTimeline(type);
    // The empty check must come before the clamp, whose upper bound would otherwise be -1, below
    // its lower bound, which std::clamp does not allow.
    if (!timeline || timeline->targets.empty())
        return false;
    // On a ladder of five targets, 9 is checked as 4 and -2 as 0.
    index = std::clamp(index, 0, static_cast<int>(timeline->targets.size()) - 1);
    return GetGoalValue(type) >= timeline->targets[static_cast<std::size_t>(index)].targetValue;
}

void GoalManager::CollectReward(GoalType type)
{
    // Only a reached target pays; the rewards app asks only then, and nothing else may pay early.
    if (!IsGoalReadyToCollect(type))
        return;
    // The ready check has shown that the ladder exists and that the index lies inside it, so
    // neither is tested again.
    const GoalTimeline& timeline = *GetGoalTimeline(type);
    std::int32_t index = GetGoalRewardIndex(type);
    const GoalTarget& target = timeline.targets[static_cast<std::size_t>(index)];

    PlayerData& data = PlayerData::Data();
    // The rewards and the collected target in one write: a target written as still ready would pay again.
    PlayerData::SaveBatch collection;
    // A grant can count goals itself, so counters may move inside this loop. The index and target
    // were fixed before it, so the payment does not change midway.
    for (const ItemReceipt& receipt : timeline.RewardsOf(target)) {
        Messenger::UI_ShowItemInHUD.Raise(receipt);
        data.ProcessItemReceipt(receipt);
    }
    if (target.achievementID) {
        engine::Log::Info("[GoalManager] Unlocking Achievement '" + *target.achievementID + "'");
        UnlockAchievement(*target.achievementID);
    }
    // Reports the index before it moves on, so the first target of a ladder is reported as 0.
    if (EconomyAnalytics* analytics = EconomyAnalytics::Instance())
        analytics->GoalRewardCollected(type, index);
    // Runs while the batch object is still alive, which puts it in the same write as the grants; a
    // narrower scope for the batch would split them.
    data.IncrementGoalRewardIndex(type);
}

void GoalManager::UnlockAchievement(std::string_view internalID)
{
    std::optional<std::string> platformID = AchievementIDs::ToPlatformID(internalID);
    // An id without a platform counterpart is only logged, so CollectReward still moves its index
    // on and the target does not pay twice.
    if (!platformID) {
        engine::Log::Warning("[GoalManager] No platform achievement for '" + std::string(internalID) + "'");
        return;
    }
    engine::Platform::Achievements().Unlock(*platformID);
}
