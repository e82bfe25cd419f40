/*
 * Counts optional adverts skipped since the last one viewed; a view zeroes the count and records
 * the time.
 */
#include "data/save/PlayerAdData.h"

#include "data/save/SaturatingAdd.h"

void PlayerAdData::UpdateOptionalAdSkipCount() { _optionalAdSkipCount = SaturatingAdd(_optionalAdSkipCount, 1); }

void PlayerAdData::UpdatePreviousOptionalAdViewDate()
{
    _optionalAdSkipCount = 0;
    _previousOptionalAdViewDate = DateTime::Now().ToBinary();
}
