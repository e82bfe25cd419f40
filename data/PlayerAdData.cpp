/*
 * Counts skipped optional ads; recording a view zeroes that count and stores the current time.
 */
#include "data/PlayerAdData.h"

#include "data/SaturatingAdd.h"

void PlayerAdData::UpdateOptionalAdSkipCount() { _optionalAdSkipCount = SaturatingAdd(_optionalAdSkipCount, 1); }

void PlayerAdData::UpdatePreviousOptionalAdViewDate()
{
    _optionalAdSkipCount = 0;
    _previousOptionalAdViewDate = DateTime::Now().ToBinary();
}
