/*
 * Makes text fit for a message by repairing it to valid UTF-8 first and then measuring and cutting
 * it in characters, not bytes. The repair has to come first, because stepping by character length
 * relies on valid sequences.
 */
#include "engine/message_text.h"

#include "engine/valid_utf8.h"

namespace {

// The bytes of the first most characters of valid, which is valid UTF-8.
std::size_t bytes_of_characters(std::string_view valid, std::size_t most)
{
    std::size_t bytes = 0;
    // Whole characters are stepped over, so a cut never splits one; a shorter text gives its full
    // size.
    for (std::size_t characters = 0; characters < most && bytes < valid.size(); characters++)
        bytes += utf8_character_length(valid.substr(bytes));
    return bytes;
}

} // namespace

std::size_t character_count(std::string_view text)
{
    const std::string valid = valid_utf8(text);
    std::size_t count = 0;
    for (std::size_t bytes = 0; bytes < valid.size(); count++)
        bytes += utf8_character_length(std::string_view(valid).substr(bytes));
    return count;
}

std::string message_text(std::string_view text)
{
    const std::string valid = valid_utf8(text);
    const std::size_t shown = bytes_of_characters(valid, MESSAGE_TEXT_MOST);
    return shown == valid.size() ? valid : valid.substr(0, shown) + "...";
}

std::string quoted_text(std::string_view text)
{
    const std::string shown = message_text(text);
    // The count is of the whole text, not the cut one: 81 characters show 80, the dots and "(81
    // characters)".
    const std::size_t count = character_count(text);
    return "\"" + shown + "\"" + (count > MESSAGE_TEXT_MOST ? " (" + std::to_string(count) + " characters)" : "");
}
