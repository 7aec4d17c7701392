// The encoding a text file starts in, told from its first bytes, so that a file
// saved as UTF-16 or UTF-32 is named as such rather than read as garbled UTF-8, and a
// UTF-8 byte-order mark is skipped rather than taken as part of the first name.
#ifndef ORTAVIN_ENGINE_TEXT_ENCODING_H
#define ORTAVIN_ENGINE_TEXT_ENCODING_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

enum class text_encoding {
    utf8,              // no mark: UTF-8 or plain ASCII
    utf8_with_mark,    // EF BB BF, to be skipped
    utf16_little_endian,
    utf16_big_endian,
    utf32_little_endian,
    utf32_big_endian,
};

struct text_start {
    text_encoding encoding;
    std::size_t mark_length; // the bytes of the byte-order mark, 0 when none
};

// The encoding of a text that begins with the length bytes at start (as many as
// have been read, ideally the first line or more). UTF-16 and UTF-32 are
// recognised by their byte-order marks (FF FE or FE FF; FF FE 00 00 or
// 00 00 FE FF), and without one by the zero bytes beside each of the first
// ASCII characters, one in UTF-16 and three in UTF-32, as a text of Latin
// letters has.
text_start detect_text_encoding(const char *start, std::size_t length);

// "UTF-16 (little-endian)", "UTF-32 (big-endian)" and the like, for a
// message; "" for UTF-8.
std::string text_encoding_name(text_encoding encoding);

// A code page a text that is not UTF-8 may be in: on Windows the system's ANSI
// code page (1252 in Western Europe and the Americas), in which a spreadsheet
// saves "CSV (Comma delimited)". to_utf8 appends the UTF-8 of bytes (whole
// lines of the text) to utf8 and returns how many of them it converted: all of
// them, or the offset of the first byte the code page gives no character.
// number 0 is no code page at all (elsewhere than on Windows), and a text that
// is not UTF-8 is then refused.
struct code_page {
    unsigned number = 0;
    std::function<std::size_t(std::string_view bytes, std::string &utf8)> to_utf8;
};

// "FILE is not UTF-8; read as code page 1252", the line a report gives a table
// read in its code page.
std::string code_page_note(const std::string &path, unsigned number);

#endif
