#include "foundation/time/TimeUtils.h"
#include "tests/support/RuntimeTest.h"

#include <chrono>
#include <cstdint>

namespace {

using std::chrono::milliseconds;

class TimeUtilsTest : public RuntimeTest { };

// Whole seconds since 08:00 UTC on the first day of 1970, truncated toward zero on both sides of it
// and of the Unix epoch.
TEST_F(TimeUtilsTest, CurrentSecondTruncatesTowardZeroFromEightInTheMorning)
{
    struct Case {
        std::int64_t unixMilliseconds;
        std::int64_t expected;
    };
    const Case cases[] = {
        { 0, -28'800 },
        { 100'500, -28'699 }, // -28,699.5 seconds before the start
        { 28'799'500, 0 }, // half a second before the start
        { 28'800'000, 0 },
        { 28'800'900, 0 },
        { 28'801'000, 1 },
        { -500, -28'800 }, // half a second before the Unix epoch
        { -1'500, -28'801 },
        { 1'000'000'000'700, 1'000'000'000 - 28'800 },
    };
    for (const Case& c : cases) {
        clock().Set(engine::Instant(milliseconds(c.unixMilliseconds)));
        EXPECT_EQ(TimeUtils::GetCurrentSecond(), c.expected) << "at " << c.unixMilliseconds << " ms after the Unix epoch";
    }
}

} // namespace
