#pragma once

#include "data/save/DateTime.h"

#include <cstdint>

// When a shared photo last earned a reward.
class PlayerSocialData {
public:
    static constexpr int COOLDOWN_MINUTES = 360;

    DateTime PreviousRewardShareDate() const { return DateTime::FromBinary(_previousRewardShareDate); }
    void SetPreviousRewardShareDate(DateTime date) { _previousRewardShareDate = date.ToBinary(); }
    TimeSpan TimeSincePreviousRewardShare() const { return DateTime::Now() - PreviousRewardShareDate(); }
    // At least 360 minutes since the last rewarded share (always before the first).
    bool IsRewardReady() const { return TotalMinutes(TimeSincePreviousRewardShare()) >= COOLDOWN_MINUTES; }

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_previousRewardShareDate", _previousRewardShareDate); }

private:
    std::int64_t _previousRewardShareDate = 0;
};
