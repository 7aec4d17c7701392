// The code page in which the system's own programs save text that is not
// Unicode: on Windows the ANSI code page of the system's locale (1252 in
// Western Europe and the Americas), in which a spreadsheet saves "CSV (Comma
// delimited)"; none elsewhere, where text files are UTF-8.
#ifndef ORTAVIN_FILES_SYSTEM_CODE_PAGE_H
#define ORTAVIN_FILES_SYSTEM_CODE_PAGE_H

#include "engine/text_encoding.h"

// The system's ANSI code page with its conversion to UTF-8; number 0 where
// there is none, or where the system's code page is UTF-8 itself.
code_page system_code_page();

#endif
