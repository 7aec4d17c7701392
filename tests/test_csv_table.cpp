// The CSV table writer: the text of each kind of field, and a target that holds
// the whole table or stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include "files/csv_table.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// The text of a file, read in text mode: the CRLF line ends of Windows read as LF.
std::string file_content(const fs::path &path)
{
    std::ifstream in(path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(CsvTable, FieldTexts)
{
    // Text is quoted when it holds a comma, a quote or a line break, or has white space at either
    // end; a space inside needs no quotes, and a quote within is doubled. Numbers take as few
    // digits as 0.1 needs but all 17 where 0.1 + 0.2 would otherwise read back as 0.3.
    struct {
        csv_field field;
        const char *text;
    } const cases[] = {
        {csv_no_value{}, "NA"},
        {std::numeric_limits<double>::quiet_NaN(), "NA"},
        {0.1, "0.1"},
        {3.0, "3"},
        {1e-7, "1e-07"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::int64_t(0), "0"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::string("all"), "all"},
        {std::string(""), ""},
        {std::string("a,b"), "\"a,b\""},
        {std::string("say \"hi\""), "\"say \"\"hi\"\"\""},
        {std::string("two\nlines"), "\"two\nlines\""},
        {std::string("cr\r"), "\"cr\r\""},
        {std::string(" padded"), "\" padded\""},
        {std::string("padded\t"), "\"padded\t\""},
        {std::string("in side"), "in side"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csv_field_text(c.field), c.text);
}

TEST(CsvTable, EveryNumberReadsBackAsTheSameDouble)
{
    // The fixed seed repeats the same values on every run. Using 64 random bits as a double
    // reaches both signs and the whole range of exponents, which drawing from an interval would
    // hardly do.
    std::mt19937_64 generator(20260101);
    for (int i = 0; i < 10000; i++) {
        double value;
        std::uint64_t bits = generator();
        std::memcpy(&value, &bits, sizeof value);
        // NaN is written as NA and cannot equal itself. About one pattern in 2048 is NaN or
        // infinite, so some five of the 10000 are skipped.
        if (std::isnan(value) || std::isinf(value))
            continue;
        std::string text = csv_field_text(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << text;
    }
}

TEST(CsvTable, WritesTheWholeTableOverTheTarget)
{
    scratch_directory directory;
    fs::path target = directory.path / "table.csv";
    // The unnamed stream closes at the end of this statement, so the old text is in the file
    // before the table is written.
    std::ofstream(target) << "an older table\n";
    std::optional<failure> refused =
        write_csv_table(target.string(), {"locus", "x", "estimate"},
                        {{std::string("all"), std::int64_t(40), 0.8}, {std::string("D 1"), std::int64_t(0), csv_no_value{}}});
    ASSERT_FALSE(refused) << failure_message(*refused);
    EXPECT_EQ(file_content(target), "locus,x,estimate\nall,40,0.8\nD 1,0,NA\n");
    // Nothing but the table may remain, so a helper file left in the directory would fail here.
    EXPECT_EQ(directory.entries(), std::set<std::string>{"table.csv"});

    // The mask can be read only by setting another, so it is put back at once; it belongs to the
    // whole process. With a mask of 022 the table must have mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0666 & ~mask));
}

TEST(CsvTable, AFailedOrAbandonedTableLeavesTheTargetAsItWas)
{
    scratch_directory directory;

    std::string missing = (directory.path / "missing" / "t.csv").string();
    std::optional<failure> refused = write_csv_table(missing, {"x"}, {});
    ASSERT_TRUE(refused);
    // The reason's wording is left open: it must be present and end the message.
    EXPECT_EQ(failure_message(*refused), "Cannot write " + missing + ": " + refused->reason);
    EXPECT_FALSE(refused->reason.empty());

    // A directory stands where the table should go: the write must fail, keep the directory and
    // leave no partial file beside it.
    fs::path occupied = directory.path / "a directory";
    fs::create_directory(occupied);
    refused = write_csv_table(occupied.string(), {"x"}, {{1.0}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->verb, "write");
    EXPECT_EQ(refused->name, occupied.string());
    EXPECT_FALSE(refused->reason.empty());
    EXPECT_TRUE(fs::is_directory(occupied));
    EXPECT_EQ(directory.entries(), std::set<std::string>{"a directory"});

    fs::path target = directory.path / "kept.csv";
    std::ofstream(target) << "kept\n";
    csv_table_file table;
    ASSERT_FALSE(csv_table_begin(target.string(), {"x"}, table));
    csv_table_write_row(table, {2.0});
    // The row has been handed over by now, yet abandoning must neither change the target nor leave
    // a file of its own.
    csv_table_abandon(table);
    EXPECT_EQ(file_content(target), "kept\n");
    EXPECT_EQ(directory.entries(), (std::set<std::string>{"a directory", "kept.csv"}));
}

} // namespace
