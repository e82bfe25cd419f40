/*
 * Holds the level table and the rules for climbing it. The table is built once and read through
 * two lookups: the experience lookup limits the level to the table, the receipt lookup answers an
 * empty list outside it. AddExperience compares the total with the next level's row, then takes
 * the cost off, raises the level and passes the new level's receipts to PlayerData one by one.
 */
#include "data/analytics/EconomyAnalytics.h"
#include "data/progression/PlayerProgressData.h"
#include "data/save/PlayerData.h"
#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {

// Row i describes level i + 1. Receipts go in as slot, then egg or items, then stars, then gift,
// which is also the order they are granted in: level 2 gives a device slot, the Spotted egg, 10
// stars and one gift. Both arrays need an entry for each level up to LEVEL_MAX, as the loop reads
// them by index.
std::vector<PlayerProgressData::LevelData> BuildLevels()
{
    using Receipt = ItemReceipt;
    constexpr std::int32_t LEVEL_STARS = 20;
    // Experience from the level below to each level 1..20, and the levels that open a device slot.
    constexpr std::int32_t EXPERIENCE[]
        = { 1, 50, 112, 226, 354, 485, 642, 821, 1005, 1196, 1394, 1628, 1852, 2125, 2427, 2858, 3443, 4352, 5488, 7000 };
    constexpr bool OPENS_SLOT[] = { true, true, false, true, false, false, true, false, true, false, true, false, true, false, true, false,
        true, false, true, false };

    std::vector<PlayerProgressData::LevelData> levels;
    for (int i = 0; i < PlayerProgressData::LEVEL_MAX; ++i) {
        int level = i + 1;
        PlayerProgressData::LevelData row { EXPERIENCE[i], {} };
        if (OPENS_SLOT[i])
            row.receipts.push_back(Receipt::DeviceSlot());
        if (level == 2) {
            row.receipts.push_back(Receipt::Egg(EggID::Spotted));
            row.receipts.push_back(Receipt::Stars(10));
        } else if (level == 3) {
            row.receipts.push_back(Receipt::Consumable(ConsumableItemID::Double, 3));
            row.receipts.push_back(Receipt::Stars(10));
        } else if (level > 3) {
            row.receipts.push_back(Receipt::Stars(LEVEL_STARS));
        }
        if (level > 1)
            row.receipts.push_back(Receipt::Gifts(1));
        levels.push_back(std::move(row));
    }
    return levels;
}

} // namespace

const std::vector<PlayerProgressData::LevelData>& PlayerProgressData::LEVELS()
{
    static const std::vector<LevelData> levels = BuildLevels();
    return levels;
}

std::int32_t PlayerProgressData::GetExperienceNeededForLevel(std::int32_t level)
{
    level = std::clamp(level, LEVEL_MIN, LEVEL_MAX);
    return LEVELS()[static_cast<std::size_t>(level - LEVEL_MIN)].experienceNeeded;
}

const std::vector<ItemReceipt>& PlayerProgressData::GetItemReceiptsForLevel(std::int32_t level)
{
    // Static, so the reference handed out for a level outside the table stays valid.
    static const std::vector<ItemReceipt> none;
    if (level < LEVEL_MIN || level > LEVEL_MAX)
        return none;
    return LEVELS()[static_cast<std::size_t>(level - LEVEL_MIN)].receipts;
}

std::int32_t PlayerProgressData::PlayerLevelNext() const { return std::clamp(_level + 1, LEVEL_MIN, LEVEL_MAX); }

// At level 20 the next level is 20 as well, so the pinned 5488 is measured against 7000 and reads
// about 0.78.
float PlayerProgressData::PlayerLevelProgress() const
{
    return static_cast<float>(_experience) / static_cast<float>(GetExperienceNeededForLevel(PlayerLevelNext()));
}

void PlayerProgressData::AddExperience(std::int32_t amount)
{
    // The top level keeps the bar where the last level-up left it: nothing more to earn.
    if (_level >= LEVEL_MAX) {
        _level = LEVEL_MAX;
        _experience = GetExperienceNeededForLevel(LEVEL_MAX - 1);
        return;
    }
    // A negative gain becomes 0 instead of ending the call, so a pending level-up still goes
    // through.
    if (amount < 0) {
        engine::Log::Warning("[PlayerProgressData] Ignored a negative experience gain of " + std::to_string(amount));
        amount = 0;
    }
    // Read before the level changes. With 200 gained at level 1 and no experience, 50 are taken
    // for level 2 and 150 stay; the next call, even with 0, takes 112 for level 3 and leaves 38.
    std::int32_t needed = GetExperienceNeededForLevel(PlayerLevelNext());
    _experience = SaturatingAdd(_experience, amount);
    engine::Log::Info("New EXP: " + std::to_string(_experience));
    if (_experience < needed)
        return;

    // One level per call: what is left over stays for the next call's level-up.
    _experience -= needed;
    // The level goes up before the grants because the receipts are looked up by the new level.
    ++_level;
    PlayerData& data = PlayerData::Data();
    data.AddGoalValue(GoalType::Player_Level_Reached, 1);
    for (const ItemReceipt& receipt : GetItemReceiptsForLevel(_level))
        data.ProcessItemReceipt(receipt);
    if (EconomyAnalytics* analytics = EconomyAnalytics::Instance())
        analytics->PlayerLevelReached(_level);
}
