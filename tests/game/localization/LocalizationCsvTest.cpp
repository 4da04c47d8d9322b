/*
 * Checks the CSV parser with small inputs and their exact rows, with unclosed quotes and their
 * exact error text, and with a row that is too long. Rows are compared whole, so one missing or
 * extra empty cell fails a case. In the errors, rows count from 0 at the header while lines count
 * from 1.
 */
#include <gtest/gtest.h>

#include "game/localization/LocalizationCsv.h"

#include "engine/core/Errors.h"

using Kalvo::Localization::LocalizationCsv;
using Rows = std::vector<LocalizationCsv::Row>;

namespace {

struct Case {
    const char* what;
    std::string text;
    Rows rows;
};

class LocalizationCsvCases : public ::testing::TestWithParam<Case> {};

TEST_P(LocalizationCsvCases, ParsesAsTheTableRulesSay) {
    EXPECT_EQ(LocalizationCsv::Parse(GetParam().text), GetParam().rows) << GetParam().what;
}

// An empty line and a line of empty cells are different results: the first gives a row with no
// cells, while a lone comma gives a row with two empty strings.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationCsvCases,
    ::testing::Values(
        Case{"plain cells, every kind of line end", "a,b\r\nc,d\ne,f\rg,h", {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}},
        Case{"a final line end adds no row", "a,b\n", {{"a", "b"}}},
        Case{"an empty line is a row without cells", "a\n\nb\r\n\r\nc", {{"a"}, {}, {"b"}, {}, {"c"}}},
        Case{"a line ending with a comma has an empty last cell", "a,\n,\n", {{"a", ""}, {"", ""}}},
        Case{"a quoted comma and line break stay, the break as CR LF", "k,\"x, y\nz\",w\n", {{"k", "x, y\r\nz", "w"}}},
        Case{"a quoted LF, CR and CR LF all read as CR LF", "\"1\n2\r3\r\n4\"", {{"1\r\n2\r\n3\r\n4"}}},
        Case{"two double quotes inside quotes give one", "\"say \"\"hi\"\"\",b", {{"say \"hi\"", "b"}}},
        Case{"a quoted empty cell", "\"\",b", {{"", "b"}}},
        Case{"a double quote inside an unquoted cell is kept", "ab\"c,d\"", {{"ab\"c", "d\""}}},
        Case{"text after a closing quote is kept and the cell stays quoted", "\"ab\"cd,ef\",g", {{"abcd,ef", "g"}}},
        Case{"a quote closing at the line end ends the row", "\"a\"\nb", {{"a"}, {"b"}}},
        Case{"a comma after a closing quote at the line end leaves an empty cell", "\"a\",\nb", {{"a", ""}, {"b"}}},
        Case{"spaces are kept and a space before a quote means no quoting", " \"a\", b ", {{" \"a\"", " b "}}},
        Case{"no text, no rows", "", {}}));

struct Broken {
    const char* what;
    std::string text;
    const char* error;
};

TEST(LocalizationCsv, AQuotedCellThatNeverClosesIsAnErrorNamingWhereItBegan) {
    const Broken cases[] = {
        {"a stray quote would swallow the rows up to a later quoted cell",
         "key,en,ru\nLANG_NAME_EN,\"English,English\nLANG_NAME_RU,Russian,Русский\nHI,\"Hi, you\",Привет\n",
         "unterminated quoted cell in row 1 (line 2)"},
        {"an open quote at the end of the text", "key,en\nA,a\nB,\"open\nstill", "unterminated quoted cell in row 2 (line 3)"},
        {"an open quote on the last line", "key,en\nA,\"", "unterminated quoted cell in row 1 (line 2)"},
        {"rows are counted, not lines", "key,en\nA,\"two\nlines\"\nB,\"x\nC,\"y\",z",
         "unterminated quoted cell in row 2 (line 4)"},
    };
    for (const auto& c : cases) {
        try {
            LocalizationCsv::Parse(c.text);
            // Reached only if Parse returned normally. ADD_FAILURE records that and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.what << ": parsed without an error";
        } catch (const Engine::ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
    }
}

TEST(LocalizationCsv, KeepsAtMostAThousandCellsOfARow) {
    std::string line;
    // The comma goes before every number but the first, giving the cells 0 to 1004. With 1000
    // kept, the last one is 999; the other five are dropped and must not spill into the next row.
    for (int i = 0; i < 1005; ++i) line += (i ? "," : "") + std::to_string(i);
    auto rows = LocalizationCsv::Parse(line + "\nnext");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 1000u);
    EXPECT_EQ(rows[0].back(), "999");
    EXPECT_EQ(rows[1], LocalizationCsv::Row{"next"});
}

}  // namespace
