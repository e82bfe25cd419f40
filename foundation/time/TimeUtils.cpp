#include "foundation/time/TimeUtils.h"

#include "engine/core/Services.h"

#include <chrono>

std::int64_t TimeUtils::GetCurrentSecond()
{
    constexpr std::chrono::hours EPOCH_OFFSET { 8 };
    // Offset first, then truncate: truncating the Unix time first would floor the first eight hours.
    auto sinceStart = engine::Services::Clock().Now().time_since_epoch() - EPOCH_OFFSET;
    return std::chrono::duration_cast<std::chrono::seconds>(sinceStart).count();
}
