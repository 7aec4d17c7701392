// The encoding told from a file's first bytes: marks, UTF-16 without a mark,
// and texts that only look odd.
#include <gtest/gtest.h>

#include <string>

#include "engine/text_encoding.h"

namespace {

TEST(TextEncoding, ToldFromTheFirstBytes)
{
    struct {
        std::string start;
        text_encoding encoding;
        std::size_t mark_length;
    } const cases[] = {
        {"sample,locus", text_encoding::utf8, 0},
        {"", text_encoding::utf8, 0},
        {"\xEF\xBB\xBFsample", text_encoding::utf8_with_mark, 3},
        {"\xEF\xBB", text_encoding::utf8, 0},
        {std::string("\xFF\xFEs\0a\0", 6), text_encoding::utf16_little_endian, 2},
        {std::string("\xFE\xFF\0s\0a", 6), text_encoding::utf16_big_endian, 2},
        {std::string("s\0a\0m\0p\0", 8), text_encoding::utf16_little_endian, 0},
        {std::string("\0s\0a\0m\0p", 8), text_encoding::utf16_big_endian, 0},
        // One zero byte is no pattern, nor are zeros everywhere (/dev/zero).
        {std::string("s\0", 2), text_encoding::utf8, 0},
        {std::string(16, '\0'), text_encoding::utf8, 0},
        {std::string("sa\0\0mp", 6), text_encoding::utf8, 0},
        // UTF-8 letters beyond ASCII hold no zero byte.
        {"\xC3\xA9tude,locus", text_encoding::utf8, 0},
    };
    for (const auto &c : cases) {
        text_start start = detect_text_encoding(c.start.data(), c.start.size());
        EXPECT_EQ(start.encoding, c.encoding) << testing::PrintToString(c.start);
        EXPECT_EQ(start.mark_length, c.mark_length) << testing::PrintToString(c.start);
    }
    EXPECT_EQ(text_encoding_name(text_encoding::utf16_big_endian), "UTF-16 (big-endian)");
    EXPECT_EQ(text_encoding_name(text_encoding::utf8_with_mark), "");
}

} // namespace
