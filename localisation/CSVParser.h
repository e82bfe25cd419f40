#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {

// Reads CSV text row by row. Cells are separated by ',', a cell that begins with '"' is quoted (two
// quotes read as one, line breaks inside it read as one line feed), empty lines form no rows, and a
// UTF-8 byte-order mark at the start is skipped. It never fails on content: an unclosed quote ends
// the cell and the row at the end of the text. The text must outlive the parser.
class CSVParser {
public:
    static constexpr char DELIMITER = 44;
    static constexpr char QUOTE = 34;

    explicit CSVParser(std::string_view text);

    // Appends every remaining row to `output`; true.
    bool Parse(std::vector<std::vector<std::string>>& output);
    // Reads the next row into `columns`, reusing its cells; false at the end of the text.
    bool ParseRow(std::vector<std::string>& columns);
    // Closes the line reader; later reads find the end of the text.
    void Dispose();

private:
    // Lines of the text; a line ends at LF, CR or CR LF. None once the text is used up.
    class LineReader {
    public:
        explicit LineReader(std::string_view text)
            : _text(text)
        {
        }
        std::optional<std::string_view> ReadLine();
        void Close() { _position = _text.size(); }

    private:
        std::string_view _text;
        std::size_t _position = 0;
    };

    // Reads one cell from the current position; true when the row ended with it.
    bool ReadCell(std::string& cell);
    // Appends the unquoted stretch up to the next delimiter; true when the line ended first.
    bool ReadUnquoted(std::string& cell);

    LineReader _reader;
    std::optional<std::string_view> _currentLine;
    std::size_t _currentPosition = 0;
};

} // namespace Brackle::Localisation
