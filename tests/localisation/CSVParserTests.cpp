/*
 * Checks the CSV reader from two sides. A table of named texts goes through
 * LocalizerUtils::ParseCSV, and the rows that come back must equal the expected ones exactly,
 * empty cells included. The remaining tests drive CSVParser itself, where rows are pulled one at a
 * time into a list the caller owns, to pin down what happens to old contents of that list and when
 * reading stops.
 */
#include "localisation/CSVParser.h"
#include "localisation/LocalizerUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Brackle::Localisation::CSVParser;
using Brackle::Localisation::LocalizerUtils;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string csv;
    Rows rows;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, not a dump of the struct's bytes.
void PrintTo(const CsvCase& csvCase, std::ostream* stream) { *stream << csvCase.name; }

class CsvReading : public ::testing::TestWithParam<CsvCase> { };

TEST_P(CsvReading, ReadsTheExpectedRows)
{
    Rows rows;
    LocalizerUtils::ParseCSV(GetParam().csv, rows);
    EXPECT_EQ(rows, GetParam().rows);
}

// A quote opens a quoted cell only as the cell's first character, so ab"c keeps its quote. After
// the closing quote the rest is appended as plain text: "ab"c"d gives abc"d. The split literal in
// the UTF-8 case is needed because \xA7 followed directly by "a" would be read as one longer hex
// escape. Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CsvReading,
    ::testing::Values(CsvCase { "plain", "a,b,c\nd,e,f", { { "a", "b", "c" }, { "d", "e", "f" } } },
        CsvCase { "every_line_end", "a\rb\r\nc\nd", { { "a" }, { "b" }, { "c" }, { "d" } } },
        CsvCase { "trailing_comma", "a,b,\n,", { { "a", "b", "" }, { "", "" } } },
        CsvCase { "empty_lines_form_no_rows", "\n\na\r\n\r\n\rb\n\n", { { "a" }, { "b" } } },
        CsvCase { "blank_line_is_one_cell", "a\n   \nb", { { "a" }, { "   " }, { "b" } } },
        CsvCase { "quoted_comma", "\"a,b\",c", { { "a,b", "c" } } },
        CsvCase { "doubled_quotes", "\"say \"\"hi\"\"\",x", { { "say \"hi\"", "x" } } },
        CsvCase { "empty_quoted_cell", "\"\",\"\"\"\"", { { "", "\"" } } },
        CsvCase { "quote_inside_unquoted_cell", "ab\"c,d\"", { { "ab\"c", "d\"" } } },
        CsvCase { "text_after_closing_quote", "\"ab\"cd,e", { { "abcd", "e" } } },
        CsvCase { "quote_after_closing_quote_is_plain", "\"ab\"c\"d,e", { { "abc\"d", "e" } } },
        CsvCase { "line_feed_inside_quotes", "\"one\ntwo\",next\nrow", { { "one\ntwo", "next" }, { "row" } } },
        CsvCase { "crlf_inside_quotes_is_one_line_feed", "\"one\r\ntwo\",x", { { "one\ntwo", "x" } } },
        CsvCase { "empty_line_inside_quotes_is_kept", "\"a\n\nb\"", { { "a\n\nb" } } },
        CsvCase { "unclosed_quote_ends_at_text_end", "x,\"open\nstill", { { "x", "open\nstill" } } },
        CsvCase { "unclosed_quote_at_line_end", "x,\"open", { { "x", "open" } } },
        CsvCase { "byte_order_mark_is_skipped", "\xEF\xBB\xBFkey,type\nk,t", { { "key", "type" }, { "k", "t" } } },
        CsvCase { "byte_order_mark_only", "\xEF\xBB\xBF", {} }, CsvCase { "empty_text", "", {} },
        CsvCase { "utf8_cells_pass_through",
            "Fran\xC3\xA7"
            "ais,\xD8\xB9",
            { { "Fran\xC3\xA7"
                "ais",
                "\xD8\xB9" } } }),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvParser, ParseRowReusesTheListAndCutsItToTheRow)
{
    CSVParser parser("a,b,c,d\ne");
    // Six stale cells against rows of four and then one: a parser that only overwrote cells would
    // leave "old" at the end.
    std::vector<std::string> columns { "old", "old", "old", "old", "old", "old" };
    ASSERT_TRUE(parser.ParseRow(columns));
    EXPECT_EQ(columns, (std::vector<std::string> { "a", "b", "c", "d" }));
    ASSERT_TRUE(parser.ParseRow(columns));
    EXPECT_EQ(columns, (std::vector<std::string> { "e" }));
    EXPECT_FALSE(parser.ParseRow(columns));
}

TEST(CsvParser, DisposedParserReadsNoMoreRows)
{
    CSVParser parser("a\nb");
    std::vector<std::string> columns;
    ASSERT_TRUE(parser.ParseRow(columns));
    // Row "b" is still unread here, so the false below comes from disposing and not from reaching
    // the end of the text.
    parser.Dispose();
    EXPECT_FALSE(parser.ParseRow(columns));
}

TEST(CsvParser, ParseAppendsToTheOutput)
{
    Rows rows { { "kept" } };
    CSVParser parser("a\nb");
    EXPECT_TRUE(parser.Parse(rows));
    EXPECT_EQ(rows, (Rows { { "kept" }, { "a" }, { "b" } }));
}

} // namespace
