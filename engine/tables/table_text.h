// A table's bytes as UTF-8 text, block by block as they are read: checked as
// UTF-8, and where the system has an ANSI code page (a table saved by a
// spreadsheet as "CSV (Comma delimited)" on Windows) read in it from the first
// byte that is not UTF-8, so that nothing after the reader ever sees bytes
// that are not UTF-8.
#ifndef ORTAVIN_ENGINE_TABLES_TABLE_TEXT_H
#define ORTAVIN_ENGINE_TABLES_TABLE_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text_encoding.h"

// What carries over from one block of a table's bytes to the next.
struct table_text {
    bool marked_utf8 = false;  // the file starts with a UTF-8 mark, and is never read in a code page
    bool in_code_page = false; // the bytes are read in the code page (from the first that is not UTF-8 on)
    bool beyond_ascii = false; // a character beyond ASCII has been passed on as UTF-8
    std::string carried;       // the start of a character (or in a code page, of a line) the last block cut
    std::string converted;     // the text handed on, where it is not the block itself
    std::size_t longest_line = std::size_t(-1); // a line longer is converted cut, to be refused as too long
};

// A byte that is not UTF-8, where it is no character of the code page either
// or cannot be read in one: its line and its value.
struct text_fault {
    std::int64_t line = 0;
    unsigned char byte = 0;
};

// The UTF-8 text of the next block of bytes, in text (valid until the next
// call); last says the file ends with them. Bytes that are UTF-8 are their own
// text. At the first byte that is not, the block and all that follows are
// read in fallback's code page (whole lines at a time), if there is one, the
// file has no UTF-8 mark, and all before that byte was ASCII (which every ANSI
// code page shares with UTF-8); otherwise, or where the code page has no
// character for a byte, false with the byte in fault (state.in_code_page then
// says whether the code page could not map it). line is the line on which the
// text handed on so far ends, and after_cr whether it ends in a "\r", to
// number a bad byte's line.
bool next_table_text(table_text &state, const code_page &fallback, std::string_view bytes, bool last,
                     std::int64_t line, bool after_cr, std::string_view &text, text_fault &fault);

#endif
