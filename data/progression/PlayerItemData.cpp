/*
 * Keeps item stocks in one short list and turns receipts into what they grant. Lookups go through
 * Get, which appends an entry with count 0 when the item has none; TryUseConsumable asks
 * ContainsKey first, so a refused use leaves the list as it was. Consumable receipts end in
 * AddConsumable here, while gifts, skins, backgrounds, eggs and stars are handed on to PlayerData.
 */
#include "data/progression/PlayerItemData.h"

#include "data/analytics/EconomyAnalytics.h"
#include "data/progression/GoalManager.h"
#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "data/save/SaturatingAdd.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>

namespace {

std::string LowerName(ConsumableItemID id) { return LowerCaseName(id); }

void LogNotConfigured(ConsumableItemID id)
{
    engine::Log::Warning("[PlayerItemData] ConsumableItemID." + EnumName(id) + " has not been configured");
}

} // namespace

std::string PlayerItemData::GetItemNameLocKey(ConsumableItemID id) { return LOC_ROOT + LowerName(id) + LOC_NAME; }
std::string PlayerItemData::GetItemNamePluralLocKey(ConsumableItemID id) { return LOC_ROOT + LowerName(id) + LOC_NAME_PLURAL; }
std::string PlayerItemData::GetItemDescriptionLocKey(ConsumableItemID id) { return LOC_ROOT + LowerName(id) + LOC_DESCRIPTION; }
std::string PlayerItemData::GetItemIconPath(ConsumableItemID id) { return ICON_PATH + LowerName(id); }

// Searches in list order, so with two entries for one id the first one counts. The pointer leads
// into _items and holds only until the next append, which may move the storage.
PlayerItemData::ItemStock* PlayerItemData::Get(ConsumableItemID id)
{
    if (id == ConsumableItemID::None)
        return nullptr;
    for (auto& item : _items) {
        if (item.id == id)
            return &item;
    }
    _items.push_back({ id, 0 });
    return &_items.back();
}

bool PlayerItemData::ContainsKey(ConsumableItemID id) const
{
    return std::any_of(_items.begin(), _items.end(), [id](const ItemStock& item) { return item.id == id; });
}

// Not const, because asking about an item without an entry adds one, and Fields then visits it
// with the rest.
std::int32_t PlayerItemData::GetCount(ConsumableItemID id)
{
    const ItemStock* item = Get(id);
    return item ? item->count : 0;
}

bool PlayerItemData::CanItemBeUsed(ConsumableItemID id) { return id != ConsumableItemID::None && GetCount(id) > 0; }

void PlayerItemData::AddConsumable(ConsumableItemID id, std::int32_t amount)
{
    // The sum saturates before the clamp, so a huge amount can't wrap round to a negative count:
    // 9990 plus 20 gives 10010 and is kept as 9999. A negative amount lowers the stock, down to 0
    // at most.
    if (ItemStock* item = Get(id))
        item->count = std::clamp(SaturatingAdd(item->count, amount), 0, MAX_COUNT);
}

bool PlayerItemData::TryUseConsumable(ConsumableItemID id)
{
    if (id == ConsumableItemID::None || !ContainsKey(id))
        return false;
    // The entry is known to exist here, so Get neither appends nor returns null.
    ItemStock* item = Get(id);
    if (item->count <= 0)
        return false;

    // Both stay None for an item without a case below. Such an item is logged and sets no flag,
    // but it still leaves the stock and counts as used.
    ProgressFlag flag = ProgressFlag::None;
    GoalType goal = GoalType::None;
    switch (id) {
    case ConsumableItemID::Double:
        flag = ProgressFlag::Item_Double_Used;
        goal = GoalType::Item_Double_Used;
        break;
    case ConsumableItemID::Revive:
        flag = ProgressFlag::Item_Revive_Used;
        goal = GoalType::Item_Revive_Used;
        break;
    case ConsumableItemID::Health:
        flag = ProgressFlag::Item_Health_Used;
        goal = GoalType::Item_Health_Used;
        break;
    default: LogNotConfigured(id); break;
    }
    if (flag != ProgressFlag::None)
        PlayerData::Data().SetProgressFlag(flag);
    GoalManager::IncrementGoal(goal);

    item->count = std::clamp(item->count - 1, 0, MAX_COUNT);
    if (EconomyAnalytics* analytics = EconomyAnalytics::Instance())
        analytics->ItemUsed(id);
    return true;
}

void PlayerItemData::ProcessItemReceipt(const ItemReceipt& receipt)
{
    using Type = ItemReceipt::Type;
    PlayerData& data = PlayerData::Data();
    switch (receipt.ItemType()) {
    case Type::Consumable:
        // AddConsumable would take a count of -2 as a decrease, so grants that aren't positive
        // stop here.
        if (receipt.Count() <= 0) {
            engine::Log::Warning(
                "[PlayerItemData] Ignored a grant of " + std::to_string(receipt.Count()) + " " + EnumName(receipt.ConsumableItemID()));
            return;
        }
        AddConsumable(receipt.ConsumableItemID(), receipt.Count());
        return;
    case Type::Gifts: data.AddGifts(receipt.Count()); return;
    case Type::Device: data.UnlockDeviceSkin(receipt.DeviceSkinID()); return;
    case Type::Avatar: data.UnlockAvatarItem(receipt.AvatarSkinID()); return;
    case Type::Background: data.UnlockBackground(receipt.BackgroundID()); return;
    case Type::Egg: data.UnlockEgg(receipt.EggID()); return;
    // Slots follow from the level; the receipt only shows that one opened.
    case Type::DeviceSlot: return;
    case Type::Stars: data.AddCurrency(receipt.Count()); return;
    default: break;
    }
    // Reached only by kinds that break out of the switch; a new kind needs a case of its own that
    // returns.
    engine::Log::Error("[PlayerItemData] ItemTransactionObject.Type." + EnumName(receipt.ItemType()) + " has not been configured!");
}

void PlayerItemData::Validate()
{
    for (auto& item : _items) {
        if (item.count < 0 || item.count > MAX_COUNT) {
            // Noted before the clamp so that the message shows the count as it was held, such as
            // 12000 for an entry that becomes 9999.
            JsonSerialize::NoteRepair("[PlayerItemData] Repaired the stock of " + EnumName(item.id) + ": " + std::to_string(item.count));
            item.count = std::clamp(item.count, 0, MAX_COUNT);
        }
    }
}
