#pragma once

#include "data/progression/GiftResult.h"
#include "data/progression/ItemReceipt.h"
#include "data/save/DateTime.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// Unopened and opened gifts and when the last one came, and the lottery that draws a gift's
// contents: consumables that are nearly used up, cosmetics not owned yet, from the fifth gift on the
// Present egg until it is owned, and always a few stars.
class PlayerGiftData {
public:
    static constexpr int COOLDOWN_MINUTES = 1;

    using GiftResult = ::GiftResult;

    std::int32_t GiftsOwned() const { return _giftsOwned; }
    std::int32_t GiftsOpened() const { return _giftsOpened; }
    DateTime PreviousGiftReceivedDate() const { return DateTime::FromBinary(_previousGiftReceivedDate); }
    void SetPreviousGiftReceivedDate(DateTime date) { _previousGiftReceivedDate = date.ToBinary(); }
    DateTime PreviousGiftOpenedDate() const { return DateTime::FromBinary(_previousGiftOpenedDate); }
    void SetPreviousGiftOpenedDate(DateTime date) { _previousGiftOpenedDate = date.ToBinary(); }
    TimeSpan TimeSinceLastGiftReceivedDate() const { return DateTime::Now() - PreviousGiftReceivedDate(); }
    TimeSpan TimeSinceLastGiftOpenedDate() const { return DateTime::Now() - PreviousGiftOpenedDate(); }
    // Less than a minute since gifts were last added.
    bool IsGiftOnCooldown() const { return TotalMinutes(TimeSinceLastGiftReceivedDate()) < COOLDOWN_MINUTES; }

    // Adds unopened gifts (the count stops at the top of its range), stamps the receive date and counts
    // the goal Gifts_Received (which writes). A count of nothing or less is ignored.
    void AddGifts(std::int32_t count);
    // Spends one gift and draws its contents, without granting them; with no gift owned, answers an
    // unsuccessful result and changes nothing.
    GiftResult OpenGift();

    // One group chosen uniformly, taken out of the list; none for an empty list.
    static std::optional<std::vector<ItemReceipt>> PickRandomAndRemove(std::vector<std::vector<ItemReceipt>>& groups);

    void Validate()
    {
        if (_giftsOwned < 0 || _giftsOpened < 0) {
            JsonSerialize::NoteRepair("[PlayerGiftData] Repaired a negative gift count");
            _giftsOwned = std::max(_giftsOwned, 0);
            _giftsOpened = std::max(_giftsOpened, 0);
        }
    }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_giftsOwned", _giftsOwned);
        visitor.Field("_giftsOpened", _giftsOpened);
        visitor.Field("_previousGiftReceivedDate", _previousGiftReceivedDate);
        visitor.Field("_previousGiftOpenedDate", _previousGiftOpenedDate);
    }

private:
    std::int32_t _giftsOwned = 0;
    std::int32_t _giftsOpened = 0;
    std::int64_t _previousGiftReceivedDate = 0;
    std::int64_t _previousGiftOpenedDate = 0;
};
