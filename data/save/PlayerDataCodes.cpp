/*
 * Keeps track of redeemed reward codes: the sub-record compares text exactly, so both PlayerData
 * methods pass the code through SanitizeCode first.
 */
#include "data/rewardcodes/CodeData.h"
#include "data/save/PlayerData.h"

#include <algorithm>

bool PlayerCodeRedemptionData::HasCodeBeenRedeemed(std::string_view code) const
{
    return std::find(_redeemedCodes.begin(), _redeemedCodes.end(), code) != _redeemedCodes.end();
}

bool PlayerCodeRedemptionData::RegisterCodeRedeemed(std::string_view code)
{
    if (HasCodeBeenRedeemed(code))
        return false;
    _redeemedCodes.emplace_back(code);
    return true;
}

bool PlayerData::HasCodeBeenRedeemed(std::string_view code) const
{
    return _codeRedemptionData.HasCodeBeenRedeemed(CodeData::SanitizeCode(code));
}

void PlayerData::RegisterCodeRedeemed(std::string_view code)
{
    // The result is dropped: a repeated code adds no second entry, but the save is still written.
    _codeRedemptionData.RegisterCodeRedeemed(CodeData::SanitizeCode(code));
    Save();
}
