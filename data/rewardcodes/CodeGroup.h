#pragma once

#include "data/progression/ItemReceipt.h"
#include "data/save/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One reward code of the reward-code table (CodeData::CodeGroup): the code as published, the days it
// is valid and what it grants. The dates are texts such as "Mar 7, 2019"; the code works from the
// start day's local midnight and is expired from the end day's local midnight on.
class CodeGroup {
public:
    static constexpr const char* DATE_FORMAT = "MMM d, yyyy";

    // An unnamed group valid from today for five days.
    CodeGroup();
    CodeGroup(std::string name, std::string code, std::string startDate, std::string endDate, std::vector<ItemReceipt> items);

    const std::string& Name() const { return _name; }
    // The cleaned code (CodeData::SanitizeCode).
    std::string Code() const;
    // Local midnight of the start and end days; nothing for a text that is not in DATE_FORMAT.
    std::optional<DateTime> DateStart() const { return ParseDate(_startDate); }
    std::optional<DateTime> DateEnd() const { return ParseDate(_endDate); }
    const std::vector<ItemReceipt>& Items() const { return _items; }

    // "MMM d, yyyy" with English month abbreviations (in any letter case), a day of one or two
    // digits that exists in that month and a four-digit year; nothing for any other text.
    static std::optional<DateTime> ParseDate(std::string_view text);
    // The day of a local date in DATE_FORMAT.
    static std::string FormatDate(DateTime date);

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_name", _name);
        visitor.Field("_code", _code);
        visitor.Field("_startDate", _startDate);
        visitor.Field("_endDate", _endDate);
        visitor.Field("_items", _items);
    }

private:
    std::string _name;
    std::string _code;
    std::string _startDate;
    std::string _endDate;
    std::vector<ItemReceipt> _items;
};
