/*
 * Pins down which numbers CheckedNumber converts and which it refuses with nullopt, mostly by
 * testing values on both sides of a type's limits. Fractions are cut toward zero before the range
 * counts, so a value slightly past a limit can still fit. JsonNumber is held to the same rules for
 * JSON nodes, and gives nullopt for nodes that are not numbers.
 */
#include "engine/core/CheckedNumber.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using engine::CheckedNumber;
using engine::JsonNumber;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(CheckedNumberTest, IntegersFromDoublesAreTruncatedOnlyWhenTheyFit)
{
    struct Case {
        double value;
        std::optional<int> expected;
    };
    // The pairs around the limits show that the truncated value is what must fit: 2147483647.9
    // becomes 2147483647 and passes, while 2147483648.0 does not. The lowest int is written as
    // -2147483647 - 1 because the literal 2147483648 is itself too large for an int.
    const Case cases[] = {
        { 0.0, 0 },
        { -0.0, 0 },
        { 2.75, 2 },
        { -2.75, -2 },
        { 2147483647.0, 2147483647 },
        { 2147483647.9, 2147483647 },
        { 2147483648.0, std::nullopt },
        { -2147483648.0, -2147483647 - 1 },
        { -2147483648.9, -2147483647 - 1 },
        { -2147483649.0, std::nullopt },
        { 1e300, std::nullopt },
        { -1e300, std::nullopt },
        { INF, std::nullopt },
        { -INF, std::nullopt },
        { NAN_VALUE, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedNumber<int>(c.value), c.expected) << c.value;
}

TEST(CheckedNumberTest, WideTargetsKeepTheirWholeRangeAndNoMore)
{
    // 2^63 and 2^64 are exact doubles; the largest doubles below them are the last that fit.
    EXPECT_EQ(CheckedNumber<std::int64_t>(0x1p63), std::nullopt);
    EXPECT_EQ(CheckedNumber<std::int64_t>(-0x1p63), std::numeric_limits<std::int64_t>::min());
    // Doubles in this range are 1024 apart, so the last one below 2^63 is 2^63 - 1024. A check
    // against the int64 maximum turned into a double would compare with 2^63 itself.
    EXPECT_EQ(CheckedNumber<std::int64_t>(0x1.fffffffffffffp62), std::int64_t { 0x7ffffffffffffc00 });
    EXPECT_EQ(CheckedNumber<std::uint64_t>(0x1p64), std::nullopt);
    EXPECT_EQ(CheckedNumber<std::uint64_t>(0x1.fffffffffffffp63), std::uint64_t { 0xfffffffffffff800 });
    // Negative but still accepted for an unsigned target, since it truncates to 0; -1.0 is the
    // first whole value refused.
    EXPECT_EQ(CheckedNumber<std::uint64_t>(-0.5), std::uint64_t { 0 });
    EXPECT_EQ(CheckedNumber<std::uint64_t>(-1.0), std::nullopt);
    EXPECT_EQ(CheckedNumber<std::uint8_t>(255.9), std::uint8_t { 255 });
    EXPECT_EQ(CheckedNumber<std::uint8_t>(256.0), std::nullopt);
}

TEST(CheckedNumberTest, IntegersConvertWithoutWrapping)
{
    // A plain cast would keep the low 32 bits and turn 2^32 into 0, and the next value, 2^64 - 1,
    // into -1.
    EXPECT_EQ(CheckedNumber<int>(std::int64_t { 4294967296 }), std::nullopt);
    EXPECT_EQ(CheckedNumber<int>(std::uint64_t { 18446744073709551615u }), std::nullopt);
    EXPECT_EQ(CheckedNumber<std::int64_t>(std::uint64_t { 9223372036854775808u }), std::nullopt);
    EXPECT_EQ(CheckedNumber<unsigned>(-1), std::nullopt);
    EXPECT_EQ(CheckedNumber<int>(std::int64_t { -2147483648 }), -2147483647 - 1);
    // 2^40 has a single significant bit, so a float holds it exactly.
    EXPECT_EQ(CheckedNumber<float>(std::int64_t { 1 } << 40), 0x1p40f);
}

TEST(CheckedNumberTest, FloatsRefuseWhatAFloatCannotHold)
{
    EXPECT_EQ(CheckedNumber<float>(3.5), 3.5f);
    EXPECT_EQ(CheckedNumber<float>(static_cast<double>(std::numeric_limits<float>::max())), std::numeric_limits<float>::max());
    EXPECT_EQ(CheckedNumber<float>(1e39), std::nullopt);
    EXPECT_EQ(CheckedNumber<float>(-1e39), std::nullopt);
    EXPECT_EQ(CheckedNumber<float>(NAN_VALUE), std::nullopt);
    // Infinity is refused even where source and target are the same type.
    EXPECT_EQ(CheckedNumber<double>(INF), std::nullopt);
    EXPECT_EQ(CheckedNumber<float>(1e-300), 0.0f) << "underflow is a rounding, not an overflow";
}

TEST(CheckedNumberTest, JsonNodesOfEveryNumberKind)
{
    using Json = nlohmann::json;
    // The parser stores 7 as unsigned, -7 as signed and 7.9 as a double, so these three lines take
    // three different routes.
    EXPECT_EQ(JsonNumber<int>(Json::parse("7")), 7);
    EXPECT_EQ(JsonNumber<int>(Json::parse("-7")), -7);
    EXPECT_EQ(JsonNumber<int>(Json::parse("7.9")), 7);
    EXPECT_EQ(JsonNumber<int>(Json::parse("4294967296")), std::nullopt);
    EXPECT_EQ(JsonNumber<int>(Json::parse("18446744073709551615")), std::nullopt);
    EXPECT_EQ(JsonNumber<std::uint64_t>(Json::parse("18446744073709551615")), std::uint64_t { 18446744073709551615u });
    EXPECT_EQ(JsonNumber<int>(Json::parse("1e300")), std::nullopt);
    EXPECT_EQ(JsonNumber<float>(Json::parse("1e300")), std::nullopt);
    EXPECT_EQ(JsonNumber<double>(Json::parse("1e300")), 1e300);
    // Text, booleans and null are not coerced: "7" does not become 7, nor true 1.
    EXPECT_EQ(JsonNumber<int>(Json::parse("\"7\"")), std::nullopt);
    EXPECT_EQ(JsonNumber<int>(Json::parse("true")), std::nullopt);
    EXPECT_EQ(JsonNumber<int>(Json::parse("null")), std::nullopt);
    EXPECT_EQ(JsonNumber<int>(nlohmann::ordered_json::parse("12")), 12);
}
