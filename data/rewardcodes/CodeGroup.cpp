/*
 * Turns the texts of a reward-code row into values that can be compared: a cleaned code and
 * local-midnight dates. The row keeps its texts as given, and both conversions run anew on each
 * call. ParseDate walks the text once from left to right and gives up at the first mismatch, while
 * FormatDate writes the same form, so its output can be read back.
 */
#include "data/rewardcodes/CodeGroup.h"

#include "data/rewardcodes/CodeData.h"

#include <array>
#include <chrono>
#include <utility>

namespace {

constexpr std::array<std::string_view, 12> MONTHS { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

CodeGroup::CodeGroup()
{
    // One clock reading serves both dates, so they cannot fall on either side of midnight. Created
    // on Mar 7, the group ends at the midnight that begins Mar 12.
    DateTime today = DateTime::Now();
    _startDate = FormatDate(today);
    _endDate = FormatDate(today.AddDays(5));
}

CodeGroup::CodeGroup(std::string name, std::string code, std::string startDate, std::string endDate, std::vector<ItemReceipt> items)
    : _name(std::move(name))
    , _code(std::move(code))
    , _startDate(std::move(startDate))
    , _endDate(std::move(endDate))
    , _items(std::move(items))
{
}

std::string CodeGroup::Code() const { return CodeData::SanitizeCode(_code); }

std::optional<DateTime> CodeGroup::ParseDate(std::string_view text)
{
    if (text.size() < 3)
        return std::nullopt;
    int month = 0;
    for (std::size_t i = 0; i < MONTHS.size(); ++i) {
        if (SameLetters(text.substr(0, 3), MONTHS[i]))
            month = static_cast<int>(i) + 1;
    }
    if (month == 0)
        return std::nullopt;
    std::size_t at = 3;
    if (at >= text.size() || text[at] != ' ')
        return std::nullopt;
    ++at;
    int day = 0;
    std::size_t dayDigits = 0;
    // Stopping at two digits makes "Mar 123, 2019" fail below, where "3," stands in place of the
    // comma and space.
    while (at < text.size() && IsDigit(text[at]) && dayDigits < 2) {
        day = day * 10 + (text[at] - '0');
        ++at;
        ++dayDigits;
    }
    if (dayDigits == 0 || text.substr(at, 2) != ", ")
        return std::nullopt;
    at += 2;
    std::string_view yearText = text.substr(at);
    if (yearText.size() != 4)
        return std::nullopt;
    int year = 0;
    for (char c : yearText) {
        if (!IsDigit(c))
            return std::nullopt;
        year = year * 10 + (c - '0');
    }
    std::chrono::year_month_day date { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
        std::chrono::day(static_cast<unsigned>(day)) };
    // The calendar check refuses day 0, Feb 30 and Feb 29 outside leap years. It accepts year 0,
    // hence the separate test.
    if (year < 1 || !date.ok())
        return std::nullopt;
    return DateTime(year, month, day, 0, 0, 0, DateTimeKind::Local);
}

std::string CodeGroup::FormatDate(DateTime date)
{
    std::string year = std::to_string(date.Year());
    // ParseDate insists on four digits, so year 987 is written as "0987".
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
    return std::string(MONTHS[static_cast<std::size_t>(date.Month() - 1)]) + " " + std::to_string(date.Day()) + ", " + year;
}
