#pragma once

#include "services/gdpr/localization/CsvFileCommon.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Vantry::Gdpr::Localization {

enum class EmptyLineBehavior : int { NoColumns = 0, EmptyColumn = 1, Ignore = 2, EndOfFile = 3 };

// Reads comma-separated rows: quoted cells may hold delimiters, line breaks and doubled quotes.
class CsvFileReader : public CsvFileCommon {
public:
    CsvFileReader(std::istream& stream, EmptyLineBehavior emptyLineBehavior = EmptyLineBehavior::NoColumns);

    // The next row into `columns` (reused: entries past the cells read are removed); false at the end.
    bool ReadRow(std::vector<std::string>& columns);
    // Every remaining row; true.
    bool ReadAll(std::vector<std::vector<std::string>>& rows);

private:
    // A line without its ending (CR, LF or CR LF); nothing at the end of input.
    std::optional<std::string> ReadLine();
    std::string ReadQuotedCell();
    std::string ReadUnquotedCell();

    std::istream& _stream;
    EmptyLineBehavior _emptyLineBehavior;
    bool _first = true;
    std::string _currentLine;
    std::size_t _currentPos = 0;
};

} // namespace Vantry::Gdpr::Localization
