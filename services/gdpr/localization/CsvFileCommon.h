#pragma once

#include <array>

namespace Vantry::Gdpr::Localization {

// The reader's special characters: the delimiter, the quote, carriage return and line feed.
class CsvFileCommon {
public:
    static constexpr int DelimiterIndex = 0;
    static constexpr int QuoteIndex = 1;

    char Delimiter() const { return _specialChars[DelimiterIndex]; }
    void SetDelimiter(char c) { _specialChars[DelimiterIndex] = c; }
    char Quote() const { return _specialChars[QuoteIndex]; }
    void SetQuote(char c) { _specialChars[QuoteIndex] = c; }

protected:
    std::array<char, 4> _specialChars { ',', '"', '\r', '\n' };
};

} // namespace Vantry::Gdpr::Localization
