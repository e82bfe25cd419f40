/*
 * Keeps the player's gift counts and draws what an opened gift contains. AddGifts raises the
 * stock; OpenGift takes one gift off it, picks up to two avatar items and two device skins, and
 * sorts them with the consumables in low stock into two pools. One group is drawn from each pool
 * that is not empty, and stars close the list. OpenGift returns the receipts without granting them
 * itself.
 */
#include "data/progression/PlayerGiftData.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "foundation/utils/IListExtensions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

using ReceiptGroup = std::vector<ItemReceipt>;

// The two avatar sets share no slot and the two skin sets share no id, so an item can be the pick
// of only one set. An item in neither set is not drawn, so a new slot or base skin must be added
// to one of them to appear in gifts.
constexpr std::array AVATAR_SET_A { AvatarSlot::Shirt, AvatarSlot::Hair, AvatarSlot::Accessory, AvatarSlot::FrameBackground };
constexpr std::array AVATAR_SET_B { AvatarSlot::FaceEyes, AvatarSlot::FaceEyebrows, AvatarSlot::FaceEars, AvatarSlot::FaceNose,
    AvatarSlot::FaceMouth, AvatarSlot::FaceHair, AvatarSlot::SkinColor, AvatarSlot::HairColor, AvatarSlot::EyeColor,
    AvatarSlot::ItemColor };
constexpr std::array<std::string_view, 4> SKIN_SET_A { "midnight", "cream", "bubblegum", "electric" };
constexpr std::array<std::string_view, 6> SKIN_SET_B { "sorbet", "ice", "citrus", "sakura", "spice", "sunset" };

// A consumable is offered while the player holds at most this many.
constexpr std::int32_t LOW_STOCK = 1;
// From this many gifts opened on, a gift brings the Present egg until it is owned.
constexpr std::int32_t PRESENT_EGG_AFTER_OPENED = 4;
// Set-A cosmetics go into the first pool this many times each.
constexpr int SET_A_WEIGHT = 3;

template<typename Set, typename Value> bool InSet(const Set& set, const Value& value)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The first candidate (in shuffled order, within the player's level) of set A and of set B.
template<typename Item, typename InA, typename InB>
std::pair<const Item*, const Item*> PickTwo(std::vector<const Item*> candidates, std::int32_t level, InA inSetA, InB inSetB)
{
    // The list was taken by value, so the shuffle changes only this copy.
    IListExtensions::SortRandom(candidates);
    const Item* pickA = nullptr;
    const Item* pickB = nullptr;
    for (const Item* item : candidates) {
        if (item->LevelRequirement() > level)
            continue;
        if (!pickA && inSetA(*item))
            pickA = item;
        else if (!pickB && inSetB(*item))
            pickB = item;
    }
    // Either pick is null when no candidate of its set is within the level.
    return { pickA, pickB };
}

} // namespace

void PlayerGiftData::AddGifts(std::int32_t count)
{
    if (count <= 0) {
        engine::Log::Warning("[PlayerGiftData] Ignored a grant of " + std::to_string(count) + " gifts");
        return;
    }
    // The lower bound lifts a negative stored count: -5 plus 3 gives -2, which becomes 0.
    _giftsOwned = std::clamp(SaturatingAdd(_giftsOwned, count), 0, std::numeric_limits<std::int32_t>::max());
    SetPreviousGiftReceivedDate(DateTime::Now());
    GoalManager::AddGoalValue(GoalType::Gifts_Received, count);
}

std::optional<ReceiptGroup> PlayerGiftData::PickRandomAndRemove(std::vector<ReceiptGroup>& groups)
{
    if (groups.empty())
        return std::nullopt;
    // The same draw as IListExtensions::PickRandom, keeping the position so the group can be taken out.
    int index = engine::Services::Rng().Range(0, static_cast<int>(groups.size()));
    auto position = groups.begin() + index;
    // Moved out before the erase, which destroys the element.
    ReceiptGroup picked = std::move(*position);
    groups.erase(position);
    return picked;
}

PlayerGiftData::GiftResult PlayerGiftData::OpenGift()
{
    if (_giftsOwned <= 0)
        return {};
    --_giftsOwned;
    _giftsOpened = SaturatingAdd(_giftsOpened, 1);
    GoalManager::IncrementGoal(GoalType::Gifts_Opened);

    PlayerData& data = PlayerData::Data();
    std::int32_t level = data.ProgressData().Level();

    const AvatarItemProperties* avatarA = nullptr;
    const AvatarItemProperties* avatarB = nullptr;
    if (const AvatarDatabase* avatars = AvatarDatabase::Instance()) {
        std::tie(avatarA, avatarB) = PickTwo(
            avatars->GetAllGiftable(), level, [](const AvatarItemProperties& item) { return InSet(AVATAR_SET_A, item.Type()); },
            [](const AvatarItemProperties& item) { return InSet(AVATAR_SET_B, item.Type()); });
    }
    const DeviceSkinProperties* skinA = nullptr;
    const DeviceSkinProperties* skinB = nullptr;
    if (const DeviceDatabase* devices = DeviceDatabase::Instance()) {
        std::tie(skinA, skinB) = PickTwo(
            devices->GetAllGiftable(), level,
            [](const DeviceSkinProperties& skin) { return InSet(SKIN_SET_A, std::string_view(skin.BaseSkinID())); },
            [](const DeviceSkinProperties& skin) { return InSet(SKIN_SET_B, std::string_view(skin.BaseSkinID())); });
    }

    GiftResult result { true, {} };
    // This gift is already in _giftsOpened, so the fifth opening is the first that can bring the
    // egg (5 > 4). The egg is an extra and takes no place in the pools.
    if (!data.IsEggUnlocked(EggID::Present) && _giftsOpened > PRESENT_EGG_AFTER_OPENED)
        result.itemReceipts.push_back(ItemReceipt::Egg(EggID::Present));

    std::vector<ReceiptGroup> firstPool;
    for (ConsumableItemID id : { ConsumableItemID::Double, ConsumableItemID::Health, ConsumableItemID::Revive }) {
        if (data.GetConsumableItemCount(id) <= LOW_STOCK)
            firstPool.push_back({ ItemReceipt::Consumable(id, 1) });
    }
    // Repeating a group raises its chance in the draw: with all three consumables low and both
    // picks found, the pool holds 3 + 6 = 9 groups, and the avatar item fills 3 of them.
    for (int i = 0; i < SET_A_WEIGHT; ++i) {
        if (avatarA)
            firstPool.push_back({ ItemReceipt::Avatar(*avatarA) });
        if (skinA)
            firstPool.push_back({ ItemReceipt::Device(*skinA) });
    }
    std::vector<ReceiptGroup> secondPool;
    if (avatarB)
        secondPool.push_back({ ItemReceipt::Avatar(*avatarB) });
    if (skinB)
        secondPool.push_back({ ItemReceipt::Device(*skinB) });

    engine::Random& random = engine::Services::Rng();
    // The index draw in PickRandomAndRemove needs Range to leave out its upper bound, so this
    // gives 2 or 3 stars, and the replacement below gives 4.
    ItemReceipt stars = ItemReceipt::Stars(random.Range(2, 4));
    if (random.Value() > 0.9f)
        stars = ItemReceipt::Stars(random.Range(4, 5));

    for (auto* pool : { &firstPool, &secondPool }) {
        // An empty pool adds nothing, so a gift holds from one receipt, the stars alone, up to
        // four with the egg.
        if (auto group = PickRandomAndRemove(*pool))
            result.itemReceipts.insert(result.itemReceipts.end(), group->begin(), group->end());
    }
    result.itemReceipts.push_back(stars);
    return result;
}
