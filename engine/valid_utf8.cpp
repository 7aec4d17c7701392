#include "engine/valid_utf8.h"

#include <cstdint>
#include <cstring>

namespace {

const char REPLACEMENT_CHARACTER[] = "\xEF\xBF\xBD";

// The range the second byte of a sequence led by lead takes (the others take
// 80 to BF): narrower after E0, ED, F0 and F4, which would otherwise start an
// overlong form, a surrogate or a code point beyond U+10FFFF.
void second_byte_range(unsigned char lead, unsigned char &low, unsigned char &high)
{
    low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
}

// The bytes of the sequence lead starts, or 0 when no sequence starts with it.
std::size_t sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// How many bytes at the start of text are a valid sequence or the valid start
// of one; complete is whether they are a whole character.
std::size_t valid_prefix(std::string_view text, bool &complete)
{
    complete = false;
    if (text.empty())
        return 0;
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequence_length(lead);
    if (length == 0)
        return 0;
    std::size_t valid = 1;
    for (; valid < length && valid < text.size(); valid++) {
        unsigned char low = 0x80, high = 0xBF;
        if (valid == 1)
            second_byte_range(lead, low, high);
        const unsigned char byte = static_cast<unsigned char>(text[valid]);
        if (byte < low || byte > high)
            return valid;
    }
    complete = valid == length;
    return valid;
}

} // namespace

std::size_t utf8_character_length(std::string_view text)
{
    bool complete = false;
    const std::size_t length = valid_prefix(text, complete);
    return complete ? length : 0;
}

std::size_t ascii_length(std::string_view text)
{
    // Eight bytes at a time, where none has its high bit set.
    const std::uint64_t HIGH_BITS = 0x8080808080808080u;
    std::size_t length = 0;
    for (std::uint64_t word = 0; length + 8 <= text.size(); length += 8) {
        std::memcpy(&word, text.data() + length, 8);
        if ((word & HIGH_BITS) != 0)
            break;
    }
    while (length < text.size() && static_cast<unsigned char>(text[length]) < 0x80)
        length++;
    return length;
}

std::size_t valid_utf8_length(std::string_view text)
{
    std::size_t valid = 0;
    while (valid < text.size()) {
        valid += ascii_length(text.substr(valid)); // most of any table
        if (valid == text.size())
            break;
        const std::size_t length = utf8_character_length(text.substr(valid));
        if (length == 0)
            break;
        valid += length;
    }
    return valid;
}

bool utf8_character_begun(std::string_view text)
{
    bool complete = false;
    return !text.empty() && valid_prefix(text, complete) == text.size() && !complete;
}

bool is_valid_utf8(std::string_view text)
{
    return valid_utf8_length(text) == text.size();
}

std::string valid_utf8(std::string_view text)
{
    if (is_valid_utf8(text))
        return std::string(text);
    std::string valid;
    valid.reserve(text.size() + 8);
    while (!text.empty()) {
        bool complete = false;
        const std::size_t length = valid_prefix(text, complete);
        if (complete) {
            valid.append(text.data(), length);
        } else {
            valid += REPLACEMENT_CHARACTER;
        }
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return valid;
}
