// A user's text (a field, a name, a header) as a message quotes it: valid
// UTF-8 (engine/valid_utf8.h), and short, so that a field of 250 000 bytes or
// a header of 100 000 columns gives a line, not a page.
#ifndef ORTAVIN_ENGINE_MESSAGE_TEXT_H
#define ORTAVIN_ENGINE_MESSAGE_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

// The most characters of a text a message shows.
const std::size_t MESSAGE_TEXT_MOST = 80;

// The number of characters of text once invalid sequences are replaced.
std::size_t character_count(std::string_view text);

// text, valid, as a message shows it: whole when it has at most
// MESSAGE_TEXT_MOST characters, else its first MESSAGE_TEXT_MOST and "...".
std::string message_text(std::string_view text);

// "TEXT" in double quotes, as message_text shows it; a text cut short is
// followed by its length: "AAA...AAA..." (250000 characters).
std::string quoted_text(std::string_view text);

#endif
