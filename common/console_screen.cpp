/*
 * Clears the screen through stdout, after checking for a terminal.
 */
#include "common/console_screen.h"

#include <cstdio>
#include <unistd.h>

void clear_console()
{
    if (isatty(STDOUT_FILENO))
        std::printf("\033[H\033[2J");
}
