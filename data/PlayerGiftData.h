/*
 * Holds two gift counts and two dates, the dates as the 64-bit binary form of DateTime, converted
 * on each read. Fields passes the members to a visitor by name, and Validate repairs the counts.
 */
#pragma once

#include "data/DateTime.h"

#include <algorithm>
#include <cstdint>

// Unopened and opened gifts and when the last one came and was opened.
class PlayerGiftData {
public:
    std::int32_t GiftsOwned() const { return _giftsOwned; }
    std::int32_t GiftsOpened() const { return _giftsOpened; }
    DateTime PreviousGiftReceivedDate() const { return DateTime::FromBinary(_previousGiftReceivedDate); }
    DateTime PreviousGiftOpenedDate() const { return DateTime::FromBinary(_previousGiftOpenedDate); }

    // Raises negative counts to 0, so -3 becomes 0; the dates are left as they are.
    void Validate()
    {
        _giftsOwned = std::max(_giftsOwned, 0);
        _giftsOpened = std::max(_giftsOpened, 0);
    }

    template<typename Visitor>
    void Fields(Visitor& visitor)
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
