// A POSIX system (and the page) has no ANSI code page: its text files are UTF-8.
#include "files/system_code_page.h"

code_page system_code_page()
{
    return {};
}
