/*
 * Splits CSV text into rows of cells, taking one physical line at a time from LineReader. ParseRow
 * picks the next non-empty line and calls ReadCell until a cell reports the end of the row.
 * ReadCell leaves unquoted text to ReadUnquoted and resolves quotes itself, fetching further lines
 * when a quoted cell spans them. They share the current line and position, so one row may use up
 * several lines.
 */
#include "localisation/CSVParser.h"

namespace Brackle::Localisation {

namespace {

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    // Left in, the mark would join the first cell and keep a quote behind it from being seen as an
    // opening quote.
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    return text;
}

} // namespace

std::optional<std::string_view> CSVParser::LineReader::ReadLine()
{
    // A break at the very end adds no empty line: "a\n" gives "a", then nothing.
    if (_position >= _text.size())
        return std::nullopt;
    std::size_t end = _position;
    while (end < _text.size() && _text[end] != '\n' && _text[end] != '\r')
        ++end;
    if (end == _text.size()) {
        std::string_view line = _text.substr(_position);
        _position = _text.size();
        return line;
    }
    std::string_view line = _text.substr(_position, end - _position);
    _position = end + 1;
    // The pair "\r\n" is one break; otherwise the "\n" would yield an extra empty line, which a
    // quoted cell would keep.
    if (_text[end] == '\r' && _position < _text.size() && _text[_position] == '\n')
        ++_position;
    return line;
}

CSVParser::CSVParser(std::string_view text)
    : _reader(WithoutByteOrderMark(text))
{
}

bool CSVParser::Parse(std::vector<std::vector<std::string>>& output)
{
    std::vector<std::string> row;
    while (ParseRow(row)) {
        // Read before the move, which leaves the row's contents unspecified; the next row then
        // reserves the same width.
        std::size_t width = row.size();
        output.push_back(std::move(row));
        row.clear();
        row.reserve(width);
    }
    return true;
}

bool CSVParser::ParseRow(std::vector<std::string>& columns)
{
    do {
        _currentLine = _reader.ReadLine();
    } while (_currentLine && _currentLine->empty());
    if (!_currentLine)
        return false;
    _currentPosition = 0;

    std::size_t count = 0;
    bool rowEnded = false;
    while (!rowEnded) {
        // Strings already in `columns` are cleared and refilled; the resize after the loop drops
        // any surplus.
        if (count < columns.size()) {
            columns[count].clear();
        } else {
            columns.emplace_back();
        }
        rowEnded = ReadCell(columns[count]);
        ++count;
    }
    columns.resize(count);
    return true;
}

void CSVParser::Dispose()
{
    _reader.Close();
    _currentLine.reset();
}

bool CSVParser::ReadUnquoted(std::string& cell)
{
    std::string_view line = *_currentLine;
    std::size_t end = line.find(DELIMITER, _currentPosition);
    if (end == std::string_view::npos) {
        cell.append(line.substr(_currentPosition));
        _currentPosition = line.size();
        return true;
    }
    cell.append(line.substr(_currentPosition, end - _currentPosition));
    // When the delimiter is the line's last character, the position now equals the line's length,
    // and the next call adds one empty cell before ending the row.
    _currentPosition = end + 1;
    return false;
}

bool CSVParser::ReadCell(std::string& cell)
{
    std::string_view line = *_currentLine;
    if (_currentPosition >= line.size() || line[_currentPosition] != QUOTE)
        return ReadUnquoted(cell);

    ++_currentPosition;
    while (true) {
        if (_currentPosition >= line.size()) {
            // The line ended inside the quotes: the cell goes on in the next line.
            auto next = _reader.ReadLine();
            if (!next) {
                // The text ended inside the quotes: the cell keeps what it has, and the row ends
                // here.
                _currentLine.reset();
                return true;
            }
            // Any form of break is stored as "\n", and empty lines inside the quotes are kept.
            cell.push_back('\n');
            _currentLine = next;
            line = *next;
            _currentPosition = 0;
            continue;
        }
        std::size_t quote = line.find(QUOTE, _currentPosition);
        if (quote == std::string_view::npos) {
            cell.append(line.substr(_currentPosition));
            _currentPosition = line.size();
            continue;
        }
        cell.append(line.substr(_currentPosition, quote - _currentPosition));
        // A doubled quote adds one quote character, and the cell stays open.
        if (quote + 1 < line.size() && line[quote + 1] == QUOTE) {
            cell.push_back(QUOTE);
            _currentPosition = quote + 2;
            continue;
        }
        // The closing quote; whatever follows up to the delimiter belongs to the same cell.
        _currentPosition = quote + 1;
        return ReadUnquoted(cell);
    }
}

} // namespace Brackle::Localisation
