// A table's bytes as UTF-8: UTF-8 as it is, a table that is not read in the
// code page the program gives (here Latin-1, which has no character for 0x81,
// in place of the system's ANSI code page) or refused with its line and byte.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/tables/table_rows.h"
#include "scratch_directory.h"

namespace {

// Latin-1 with 0x81 left without a character, as code pages leave some bytes.
code_page latin1_code_page()
{
    return {1252, [](std::string_view bytes, std::string &utf8) {
                for (std::size_t i = 0; i < bytes.size(); i++) {
                    const auto byte = static_cast<unsigned char>(bytes[i]);
                    if (byte == 0x81)
                        return i;
                    if (byte < 0x80) {
                        utf8 += char(byte);
                    } else {
                        utf8 += char(0xC0 | (byte >> 6));
                        utf8 += char(0x80 | (byte & 0x3F));
                    }
                }
                return bytes.size();
            }};
}

struct table_read {
    bool read = false;
    bool in_code_page = false;
    std::string error;
    std::vector<std::string> fields; // every field of every record, in order
};

table_read read_bytes(const std::string &bytes, const code_page &fallback)
{
    scratch_directory directory;
    const std::string path = (directory.path / "t.csv").string();
    std::ofstream(path, std::ios::binary) << bytes;
    table_read result;
    char delimiter = 0;
    result.read = read_table_rows(
        path, 0,
        [&](const table_row &row, std::string &) {
            for (std::string_view field : row.fields)
                result.fields.emplace_back(field);
            return true;
        },
        delimiter, result.error, {}, fallback, &result.in_code_page);
    const std::string prefix = path + ", ";
    if (result.error.compare(0, prefix.size(), prefix) == 0)
        result.error = "t.csv, " + result.error.substr(prefix.size());
    return result;
}

TEST(TableText, ATableNotInUtf8IsReadInTheCodePageOrRefusedWithItsByte)
{
    const std::string refused = " is not UTF-8; save the table as CSV UTF-8 and run again.";
    struct {
        const char *what;
        std::string bytes;
        bool with_code_page;
        std::string error;   // "" when read
        std::string field;   // the last field read
        bool in_code_page;
    } const cases[] = {
        {"UTF-8 stays UTF-8", "sample\n\xC3\x96land\n", true, "", "\xC3\x96land", false},
        {"ASCII then the code page", "sample\r\nA\r\n\xD6land\r\n", true, "", "\xC3\x96land", true},
        {"no code page: the line and the byte", "sample\r\nA\r\n\xD6land\r\n", false,
         "t.csv, line 3: byte 0xD6" + refused, "", false},
        {"a mark says UTF-8", "\xEF\xBB\xBFsample\nA\n\xD6land\n", true, "t.csv, line 3: byte 0xD6" + refused, "",
         false},
        {"UTF-8 before it: not one encoding", "sample\n\xC3\x96land\n\xD6land\n", true,
         "t.csv, line 3: byte 0xD6" + refused, "", false},
        {"a byte the code page cannot map", "sample\n\xD6land\nA\n\x81\n", true,
         "t.csv, line 4: byte 0x81 is not UTF-8 nor a character of code page 1252; save the table as CSV UTF-8 and "
         "run again.",
         "", false},
        {"a character cut short at the end", "sample\nA\xC3", false, "t.csv, line 2: byte 0xC3" + refused, "",
         false},
        {"lines ended by a carriage return alone", "sample\rA\r\rB\xE9\r", false,
         "t.csv, line 4: byte 0xE9" + refused, "", false},
    };
    for (const auto &c : cases) {
        const table_read read = read_bytes(c.bytes, c.with_code_page ? latin1_code_page() : code_page{});
        EXPECT_EQ(read.read, c.error.empty()) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
        if (c.error.empty()) {
            ASSERT_FALSE(read.fields.empty()) << c.what;
            EXPECT_EQ(read.fields.back(), c.field) << c.what;
            EXPECT_EQ(read.in_code_page, c.in_code_page) << c.what;
        }
    }
}

TEST(TableText, BlocksCutNoCharacterAndNumberTheLinesOn)
{
    // The file is read in blocks of a MiB: a character of UTF-8 across the
    // first block's end is whole, and a byte of the code page past it is
    // read in the code page (all before it being ASCII) or named on its line.
    const std::size_t block = 1 << 20;
    std::string ascii = "sample\n";
    while (ascii.size() < block - 12)
        ascii += "S\n";
    const std::int64_t lines = std::int64_t(ascii.size() - 7) / 2 + 1;
    std::string across = ascii + std::string(block - 1 - ascii.size(), 'x') + "\xC3\x96" + "\n";
    table_read utf8 = read_bytes(across, latin1_code_page());
    ASSERT_TRUE(utf8.read) << utf8.error;
    EXPECT_EQ(utf8.fields.back(), std::string(block - 1 - ascii.size(), 'x') + "\xC3\x96");
    EXPECT_FALSE(utf8.in_code_page);

    std::string later = ascii + std::string(block + 100 - ascii.size(), 'y') + "\n\xD6\n";
    table_read latin = read_bytes(later, latin1_code_page());
    ASSERT_TRUE(latin.read) << latin.error;
    EXPECT_EQ(latin.fields.back(), "\xC3\x96");
    EXPECT_TRUE(latin.in_code_page);
    EXPECT_EQ(latin.fields.size(), std::size_t(lines + 2));

    table_read refused = read_bytes(later, code_page{});
    EXPECT_EQ(refused.error, "t.csv, line " + std::to_string(lines + 2) +
                                 ": byte 0xD6 is not UTF-8; save the table as CSV UTF-8 and run again.");
}

} // namespace
