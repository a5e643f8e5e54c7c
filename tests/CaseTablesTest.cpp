/*
 * Tests the case-table parser and the loaders built on it. Parse wraps a string in a stream for
 * ParseCaseTable. The first test shows that comment and blank lines are skipped, escapes are
 * decoded, missing trailing columns are filled in, and wrong column counts are refused. The second
 * test loads each real table and checks that every key case names a known field or a button.
 */
#include "CaseTables.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::vector<std::string>> Parse(const std::string &table, std::size_t required,
                                            std::size_t columns)
{
    std::istringstream in(table);
    return ParseCaseTable(in, required, columns);
}

TEST(CaseTables, ColumnsAreCheckedAndUnescaped)
{
    // Required 2 of 4 columns: the leading space of " b" stays, the empty column stays empty, and
    // the row's trailing "\r" is dropped.
    const auto rows = Parse("# a comment\n\na\t\\t\\r\\n\\\\x\n b\t\tc\t\r\n", 2, 4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "\t\r\n\\x", "", ""}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{" b", "", "c", ""}));

    // These are one column, five columns, and five again because the trailing tab opens an empty
    // fifth.
    for (const char *table : {"one\n", "1\t2\t3\t4\t5\n", "1\t2\t3\t4\t\n"})
        EXPECT_THROW(Parse(table, 2, 4), std::runtime_error) << table;
}

// Every table as the programs read it: its columns, and the names and
// carets in them.
TEST(CaseTables, EveryTableReads)
{
    EXPECT_FALSE(LoadBehaviourCases().empty());
    EXPECT_FALSE(LoadPasteCases().empty());
    EXPECT_THROW(CaretText::Of("AB"), std::runtime_error);
    EXPECT_THROW(CaretText::Of("A||B"), std::runtime_error);
    const std::vector<KeyCase> keys = LoadKeyCases();
    EXPECT_FALSE(keys.empty());
    for (const KeyCase &c : keys) {
        // rfind at 0 is a starts-with test.
        EXPECT_TRUE(FieldNamed(c.focus) || c.focus.rfind("Button", 0) == 0) << c.name;
        EXPECT_TRUE(FieldNamed(c.focusAfter) || c.focusAfter.rfind("Button", 0) == 0) << c.name;
    }
}

} // namespace
