/*
 * Splits CSV text into rows of cells. ReadRow fetches a line, then cuts cells from it with the
 * quoted or unquoted reader; both leave _currentPos on the delimiter or at the line's end, which
 * tells ReadRow whether another cell follows. A quoted cell may pull in further lines, replacing
 * _currentLine midway, so a row can span several lines of the stream. The stream is held by
 * reference and must outlive the reader.
 */
#include "services/gdpr/localization/CsvFileReader.h"

namespace Vantry::Gdpr::Localization {

CsvFileReader::CsvFileReader(std::istream& stream, EmptyLineBehavior emptyLineBehavior)
    : _stream(stream)
    , _emptyLineBehavior(emptyLineBehavior)
{
}

std::optional<std::string> CsvFileReader::ReadLine()
{
    std::string line;
    // Held as an int so that the end-of-input marker stays distinct from every real byte.
    int c = _stream.get();
    // Only an end met before any character means no more lines. The text "a\n" gives "a" and then
    // nothing, while a lone "\n" gives one empty line.
    if (c == std::char_traits<char>::eof())
        return std::nullopt;
    while (c != std::char_traits<char>::eof()) {
        if (c == '\r') {
            if (_stream.peek() == '\n')
                _stream.get();
            break;
        }
        if (c == '\n')
            break;
        line += static_cast<char>(c);
        c = _stream.get();
    }
    // A UTF-8 byte-order mark opens the text, not its first cell.
    if (_first) {
        _first = false;
        if (line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
    }
    return line;
}

bool CsvFileReader::ReadRow(std::vector<std::string>& columns)
{
    std::optional<std::string> line;
    for (;;) {
        line = ReadLine();
        if (!line)
            return false;
        // Only a line that would start a row is tested here; empty lines inside a quoted cell are
        // read by ReadQuotedCell and kept.
        if (!line->empty())
            break;
        switch (_emptyLineBehavior) {
        case EmptyLineBehavior::NoColumns: columns.clear(); return true;
        // This continue belongs to the loop, not the switch, and fetches the next line.
        case EmptyLineBehavior::Ignore: continue;
        case EmptyLineBehavior::EndOfFile: return false;
        case EmptyLineBehavior::EmptyColumn:
        default: columns.assign(1, std::string()); return true;
        }
    }
    _currentLine = std::move(*line);
    _currentPos = 0;
    std::size_t count = 0;
    for (;;) {
        // A quote opens a quoted cell only as the cell's first character. In a"b it is ordinary
        // text, and so it is after a leading space.
        std::string cell
            = _currentPos < _currentLine.size() && _currentLine[_currentPos] == Quote() ? ReadQuotedCell() : ReadUnquotedCell();
        // Overwrites the strings left from the previous row before adding new ones; the resize
        // below drops any surplus.
        if (count < columns.size())
            columns[count] = std::move(cell);
        else
            columns.push_back(std::move(cell));
        ++count;
        if (_currentPos >= _currentLine.size())
            break;
        // Past the delimiter; a line ending in one has a last, empty cell.
        ++_currentPos;
    }
    columns.resize(count);
    return true;
}

std::string CsvFileReader::ReadUnquotedCell()
{
    std::size_t start = _currentPos;
    std::size_t end = _currentLine.find(Delimiter(), start);
    if (end == std::string::npos)
        end = _currentLine.size();
    _currentPos = end;
    return _currentLine.substr(start, end - start);
}

// Expects _currentPos on the opening quote. From "a""b"x,c it returns a"bx: the doubled quote
// gives one, the next closes the cell, and the x is added up to the comma.
std::string CsvFileReader::ReadQuotedCell()
{
    std::string cell;
    ++_currentPos; // the opening quote
    for (;;) {
        // The line ended inside the quotes, so the cell goes on in the next one, joined by a line
        // feed whatever ending the text used. If the input ends first, the unclosed cell is
        // returned as gathered.
        if (_currentPos >= _currentLine.size()) {
            std::optional<std::string> next = ReadLine();
            if (!next)
                return cell;
            _currentLine = std::move(*next);
            _currentPos = 0;
            cell += '\n';
            continue;
        }
        char c = _currentLine[_currentPos];
        if (c == Quote()) {
            if (_currentPos + 1 < _currentLine.size() && _currentLine[_currentPos + 1] == Quote()) {
                cell += Quote();
                _currentPos += 2;
                continue;
            }
            ++_currentPos;
            // Text after the closing quote up to the next delimiter stays in the cell.
            if (_currentPos < _currentLine.size())
                cell += ReadUnquotedCell();
            return cell;
        }
        cell += c;
        ++_currentPos;
    }
}

bool CsvFileReader::ReadAll(std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> row;
    // One row buffer is reused and a copy stored each time. With EndOfFile behaviour this stops at
    // the first empty line that would start a row.
    while (ReadRow(row))
        rows.push_back(row);
    return true;
}

} // namespace Vantry::Gdpr::Localization
