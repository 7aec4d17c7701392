// The encoding told from a file's first bytes: marks, UTF-16 without a mark,
// and texts that only look odd.
#include <gtest/gtest.h>

#include <string>

#include "engine/message_text.h"
#include "engine/text_encoding.h"
#include "engine/valid_utf8.h"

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
        // UTF-32, whose little-endian mark starts with UTF-16's.
        {std::string("\xFF\xFE\0\0s\0\0\0", 8), text_encoding::utf32_little_endian, 4},
        {std::string("\0\0\xFE\xFF\0\0\0s", 8), text_encoding::utf32_big_endian, 4},
        {std::string("s\0\0\0a\0\0\0m\0\0\0", 12), text_encoding::utf32_little_endian, 0},
        {std::string("\0\0\0s\0\0\0a", 8), text_encoding::utf32_big_endian, 0},
        {std::string("\xFF\xFEs\0\0\0", 6), text_encoding::utf16_little_endian, 2},
        // UTF-8 letters beyond ASCII hold no zero byte.
        {"\xC3\xA9tude,locus", text_encoding::utf8, 0},
    };
    for (const auto &c : cases) {
        text_start start = detect_text_encoding(c.start.data(), c.start.size());
        EXPECT_EQ(start.encoding, c.encoding) << testing::PrintToString(c.start);
        EXPECT_EQ(start.mark_length, c.mark_length) << testing::PrintToString(c.start);
    }
    EXPECT_EQ(text_encoding_name(text_encoding::utf16_big_endian), "UTF-16 (big-endian)");
    EXPECT_EQ(text_encoding_name(text_encoding::utf32_little_endian), "UTF-32 (little-endian)");
    EXPECT_EQ(text_encoding_name(text_encoding::utf8_with_mark), "");
}

TEST(TextEncoding, InvalidUtf8IsReplacedPartByPart)
{
    // Each maximal part of a sequence that cannot be completed becomes one
    // U+FFFD, as Unicode recommends; valid text is itself.
    const std::string R = "\xEF\xBF\xBD";
    struct {
        std::string text, valid;
    } const cases[] = {
        {"Ma01", "Ma01"},
        {"\xC3\xA9tude \xE2\x98\x83 \xF0\x9F\x90\xBB", "\xC3\xA9tude \xE2\x98\x83 \xF0\x9F\x90\xBB"},
        {"M\xE9", "M" + R},                       // Latin-1
        {"\x80\xBF", R + R},                      // stray continuation bytes
        {"\xC0\xAF", R + R},                      // an overlong form: C0 starts nothing
        {"\xE0\x80\xAF", R + R + R},              // overlong after E0
        {"\xED\xA0\x80", R + R + R},              // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},      // beyond U+10FFFF
        {"\xE2\x98x", R + "x"},                   // cut short: one replacement for the part
        {"\xF0\x9F\x90", R},
        {"\xFF\xFE", R + R},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
        EXPECT_EQ(is_valid_utf8(c.text), c.text == c.valid) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(quoted_text(std::string(80, 'a')), "\"" + std::string(80, 'a') + "\"");
    EXPECT_EQ(quoted_text(std::string(90, 'a')), "\"" + std::string(80, 'a') + "...\" (90 characters)");
    std::string snowmen;
    for (int i = 0; i < 81; i++)
        snowmen += "\xE2\x98\x83";
    EXPECT_EQ(message_text(snowmen), snowmen.substr(0, 240) + "...");
}

TEST(TextEncoding, TheValidStartEndsAtTheFirstBadByteWhereverItStands)
{
    // ASCII is passed over eight bytes at a time: a letter beyond ASCII, or a
    // bad byte, at every place of the words and of the bytes after them.
    for (std::size_t at = 0; at < 20; at++) {
        const std::string ascii(20, 'a');
        std::string letter = ascii, bad = ascii;
        letter.insert(at, "\xC3\xA9");
        bad.insert(at, "\xE9");
        EXPECT_EQ(ascii_length(letter), at) << at;
        EXPECT_EQ(valid_utf8_length(letter), letter.size()) << at;
        EXPECT_EQ(valid_utf8_length(bad), at) << at;
        EXPECT_EQ(valid_utf8_length(bad.substr(0, at) + "\xC3"), at) << "a character cut short, " << at;
    }
    EXPECT_EQ(ascii_length(std::string(17, 'a')), 17u);
    EXPECT_TRUE(utf8_character_begun("\xE2\x98"));
    EXPECT_FALSE(utf8_character_begun("\xE2\x98\x83"));
    EXPECT_FALSE(utf8_character_begun("\xE2x"));
}

} // namespace
