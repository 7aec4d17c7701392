// Text from a user's file as valid UTF-8: what a figure draws and a message
// prints must be, since the drawing library refuses anything else (and leaks
// what it had made of it) and a terminal shows it garbled.
#ifndef ORTAVIN_ENGINE_VALID_UTF8_H
#define ORTAVIN_ENGINE_VALID_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 character at the start of text (1 to 4), or 0
// when text does not start with one: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a code point beyond U+10FFFF. An
// empty text gives 0.
std::size_t utf8_character_length(std::string_view text);

// How many bytes at the start of text are ASCII (below 0x80).
std::size_t ascii_length(std::string_view text);

// How many bytes at the start of text are whole valid UTF-8 characters: the
// offset of the first byte that does not start one (or of a character that
// the end of text cuts short), text.size() when all of it is valid.
std::size_t valid_utf8_length(std::string_view text);

// True when text, not empty, is the valid start of a character that more bytes
// would complete, as where a block read from a file cuts one.
bool utf8_character_begun(std::string_view text);

// True when all of text is valid UTF-8.
bool is_valid_utf8(std::string_view text);

// text with each invalid sequence (each maximal part of a sequence that
// cannot be completed, as Unicode recommends) replaced by U+FFFD, the
// replacement character; valid text is itself.
std::string valid_utf8(std::string_view text);

#endif
