/*
 * Keeps the skip count and the last view time as plain integers, which Fields passes to a visitor
 * by name; the time becomes a DateTime only when read.
 */
#pragma once

#include "data/save/DateTime.h"

#include <cstdint>

// Bookkeeping of the optional adverts.
class PlayerAdData {
public:
    std::int32_t OptionalAdSkipCount() const { return _optionalAdSkipCount; }
    DateTime PreviousOptionalAdViewDate() const { return DateTime::FromBinary(_previousOptionalAdViewDate); }
    void UpdateOptionalAdSkipCount();
    void UpdatePreviousOptionalAdViewDate();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_optionalAdSkipCount", _optionalAdSkipCount);
        visitor.Field("_previousOptionalAdViewDate", _previousOptionalAdViewDate);
    }

private:
    std::int32_t _optionalAdSkipCount = 0;
    // Stays 0 until the first view, which reads back as MinValue.
    std::int64_t _previousOptionalAdViewDate = 0;
};
