#pragma once

#include <string>
#include <string_view>

namespace Brackle::Localisation {

// Case and order helpers of the text processor, over UTF-8 code points.
class StringExtensions {
public:
    // The first character upper-cased; empty for an empty text.
    static std::string ToUpperFirst(std::string_view text);
    // Upper-cases the first character and every lower-case letter that follows a blank, '/' or '_'.
    static std::string ToTitleCase(std::string_view text);
    // The characters in reverse order.
    static std::string ReverseOrder(std::string_view text);
};

} // namespace Brackle::Localisation
