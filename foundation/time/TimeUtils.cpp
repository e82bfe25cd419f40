#include "foundation/time/TimeUtils.h"

#include "engine/core/Services.h"

#include <chrono>

std::int64_t TimeUtils::GetCurrentSecond()
{
    constexpr std::int64_t EPOCH_OFFSET_SECONDS = 8 * 60 * 60;
    auto sinceEpoch = engine::Services::Clock().Now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count() - EPOCH_OFFSET_SECONDS;
}
