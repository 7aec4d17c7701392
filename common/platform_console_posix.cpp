// The console on POSIX systems: a terminal is a tty, cleared by the ANSI
// sequences, and its type-ahead is dropped with tcflush.
#include "common/platform_console.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

bool stream_is_terminal(int descriptor)
{
    return isatty(descriptor) != 0;
}

void clear_console()
{
    if (stream_is_terminal(STDOUT_FILENO))
        std::printf("\033[H\033[2J");
}

void drop_typed_ahead_input()
{
    if (stream_is_terminal(STDIN_FILENO))
        tcflush(STDIN_FILENO, TCIFLUSH);
}
