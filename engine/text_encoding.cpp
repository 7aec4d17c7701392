// A byte-order mark names the encoding outright. Without one, a UTF-16 text
// of ASCII characters has a zero byte in every second place, at odd offsets
// for little-endian and at even ones for big-endian; UTF-8 text has no zero
// byte at all. The first few pairs decide.
#include "engine/text_encoding.h"

namespace {

const std::size_t PAIRS_LOOKED_AT = 8;

// True when each of the first pairs of bytes (at least two) holds one zero
// byte, at zero_at, beside a non-zero one.
bool zeros_alternate(const unsigned char *bytes, std::size_t length, std::size_t zero_at)
{
    std::size_t pairs = length / 2 < PAIRS_LOOKED_AT ? length / 2 : PAIRS_LOOKED_AT;
    if (pairs < 2)
        return false;
    for (std::size_t i = 0; i < pairs; i++) {
        const unsigned char *pair = bytes + 2 * i;
        if (pair[zero_at] != 0 || pair[1 - zero_at] == 0)
            return false;
    }
    return true;
}

} // namespace

text_start detect_text_encoding(const char *start, std::size_t length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(start);
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return {text_encoding::utf8_with_mark, 3};
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return {text_encoding::utf16_little_endian, 2};
    if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return {text_encoding::utf16_big_endian, 2};
    if (zeros_alternate(bytes, length, 1))
        return {text_encoding::utf16_little_endian, 0};
    if (zeros_alternate(bytes, length, 0))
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
    case text_encoding::utf8:
    case text_encoding::utf8_with_mark:
        break;
    }
    return "";
}
