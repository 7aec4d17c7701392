// A byte-order mark names the encoding outright. Without one, a UTF-16 text
// of ASCII characters has a zero byte in every second place, at odd offsets
// for little-endian and at even ones for big-endian, and a UTF-32 text three
// zero bytes in every four, after the character or before it; UTF-8 text has
// no zero byte at all. The first few units decide.
#include "engine/text_encoding.h"

namespace {

const std::size_t UNITS_LOOKED_AT = 8;

// True when each of the first units of size bytes (at least two) holds its
// one non-zero byte at character_at, and zero bytes in every other place.
bool zeros_beside_characters(const unsigned char *bytes, std::size_t length, std::size_t size,
                             std::size_t character_at)
{
    std::size_t units = length / size < UNITS_LOOKED_AT ? length / size : UNITS_LOOKED_AT;
    if (units < 2)
        return false;
    for (std::size_t i = 0; i < units; i++)
        for (std::size_t b = 0; b < size; b++)
            if ((bytes[size * i + b] == 0) == (b == character_at))
                return false;
    return true;
}

bool starts_with(const unsigned char *bytes, std::size_t length, const char *mark, std::size_t mark_length)
{
    if (length < mark_length)
        return false;
    for (std::size_t i = 0; i < mark_length; i++)
        if (bytes[i] != static_cast<unsigned char>(mark[i]))
            return false;
    return true;
}

} // namespace

text_start detect_text_encoding(const char *start, std::size_t length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(start);
    if (starts_with(bytes, length, "\xEF\xBB\xBF", 3))
        return {text_encoding::utf8_with_mark, 3};
    // FF FE 00 00 before FF FE, whose start it is.
    if (starts_with(bytes, length, "\xFF\xFE\0\0", 4))
        return {text_encoding::utf32_little_endian, 4};
    if (starts_with(bytes, length, "\0\0\xFE\xFF", 4))
        return {text_encoding::utf32_big_endian, 4};
    if (starts_with(bytes, length, "\xFF\xFE", 2))
        return {text_encoding::utf16_little_endian, 2};
    if (starts_with(bytes, length, "\xFE\xFF", 2))
        return {text_encoding::utf16_big_endian, 2};
    if (zeros_beside_characters(bytes, length, 4, 0))
        return {text_encoding::utf32_little_endian, 0};
    if (zeros_beside_characters(bytes, length, 4, 3))
        return {text_encoding::utf32_big_endian, 0};
    if (zeros_beside_characters(bytes, length, 2, 0))
        return {text_encoding::utf16_little_endian, 0};
    if (zeros_beside_characters(bytes, length, 2, 1))
        return {text_encoding::utf16_big_endian, 0};
    return {text_encoding::utf8, 0};
}

std::string text_encoding_name(text_encoding encoding)
{
    switch (encoding) {
    case text_encoding::utf16_little_endian:
        return "UTF-16 (little-endian)";
    case text_encoding::utf16_big_endian:
        return "UTF-16 (big-endian)";
    case text_encoding::utf32_little_endian:
        return "UTF-32 (little-endian)";
    case text_encoding::utf32_big_endian:
        return "UTF-32 (big-endian)";
    case text_encoding::utf8:
    case text_encoding::utf8_with_mark:
        break;
    }
    return "";
}

std::string code_page_note(const std::string &path, unsigned number)
{
    return path + " is not UTF-8; read as code page " + std::to_string(number);
}
