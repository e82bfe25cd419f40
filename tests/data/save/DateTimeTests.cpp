#include "SaveTestEnvironment.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;

class DateTimeTest : public SaveTestEnvironment { };

TEST_F(DateTimeTest, ZeroIsTheMinimumDateAndMeansNever)
{
    DateTime never = DateTime::FromBinary(0);
    EXPECT_EQ(never, DateTime::MinValue());
    EXPECT_EQ(never.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(never.ToBinary(), 0);
    EXPECT_EQ(never.ToString(), "0001-01-01 00:00:00");
}

TEST_F(DateTimeTest, NowIsLocalTimeStoredAsItsUtcInstant)
{
    DateTime now = DateTime::Now(); // 12:00 UTC at +2 h
    EXPECT_EQ(now.ToString(), "2024-06-01 14:00:00");
    std::int64_t binary = now.ToBinary();
    EXPECT_LT(binary, 0) << "the local marker is the top bit";
    std::int64_t utcTicks = binary & 0x3FFF'FFFF'FFFF'FFFFLL;
    EXPECT_EQ(utcTicks, DateTime(2024, 6, 1, 12, 0, 0).Ticks());
    EXPECT_EQ(DateTime::FromBinary(binary), now);
}

TEST_F(DateTimeTest, AStoredTimeReadsInTheZoneInForceAtThatInstant)
{
    std::int64_t stored = DateTime::Now().ToBinary();
    clock->SetOffset(hours(-5));
    EXPECT_EQ(DateTime::FromBinary(stored).ToString(), "2024-06-01 07:00:00");
}

TEST_F(DateTimeTest, UnspecifiedValuesReadAsTheirTicks)
{
    std::int64_t ticks = DateTime(2020, 1, 2, 3, 4, 5).Ticks();
    EXPECT_EQ(DateTime::FromBinary(ticks).ToString(), "2020-01-02 03:04:05");
}

TEST_F(DateTimeTest, OutOfRangeValuesReadAsTheNearestDate)
{
    EXPECT_EQ(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFFLL), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(5), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-5), DateTime::MinValue());
    // The most negative number is a local time just below year 1; it must not throw or wrap.
    EXPECT_GE(DateTime::FromBinary(std::numeric_limits<std::int64_t>::min()).Ticks(), 0);
}

// Across the daylight-saving change at 2024-03-31 01:00 UTC (+1 h to +2 h), each instant saved as
// local time reads back as the same instant, and local arithmetic follows the wall clock.
struct DstCase {
    const char* name;
    std::int64_t secondsFromChange;
    const char* local;
};

class DaylightSavingTest : public SaveTestEnvironment, public ::testing::WithParamInterface<DstCase> {
protected:
    static engine::Instant Change() { return engine::Instant(seconds(1'711'846'800)); } // 2024-03-31 01:00 UTC
    void SetUp() override
    {
        SaveTestEnvironment::SetUp();
        clock->SetOffset(hours(1));
        clock->AddOffsetChange(Change(), hours(2));
    }
};

TEST_P(DaylightSavingTest, InstantsSurviveTheBinaryForm)
{
    clock->Set(Change() + seconds(GetParam().secondsFromChange));
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToString(), GetParam().local);
    DateTime read = DateTime::FromBinary(now.ToBinary());
    EXPECT_EQ(read, now);
    EXPECT_EQ(read.ToInstant(), clock->Now());
}

INSTANTIATE_TEST_SUITE_P(DateTime, DaylightSavingTest,
    ::testing::Values(DstCase { "HourBefore", -3600, "2024-03-31 01:00:00" }, DstCase { "SecondBefore", -1, "2024-03-31 01:59:59" },
        DstCase { "AtChange", 0, "2024-03-31 03:00:00" }, DstCase { "HourAfter", 3600, "2024-03-31 04:00:00" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DaylightSavingTest, LocalArithmeticAcrossTheChange)
{
    clock->Set(Change() - hours(12)); // 2024-03-30 14:00 local, +1 h
    DateTime later = DateTime::Now().AddDays(1);
    EXPECT_EQ(later.ToString(), "2024-03-31 14:00:00");
    // A day of local time across the spring change is 23 hours of real time.
    EXPECT_EQ(later.ToInstant(), clock->Now() + hours(23));
    // A local time the clock skips is saved at the standard offset and reads an hour later.
    DateTime skipped(2024, 3, 31, 2, 30, 0);
    EXPECT_EQ(DateTime::FromBinary(skipped.ToBinary()).ToString(), "2024-03-31 03:30:00");
}

} // namespace
