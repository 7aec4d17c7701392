// The console on POSIX systems: a terminal is a tty, and its type-ahead is
// dropped with tcflush.
#include "console/platform_console.h"

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

const char NULL_DEVICE[] = "/dev/null";

bool standard_stream_closed(int descriptor)
{
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

bool stream_is_terminal(int descriptor)
{
    return isatty(descriptor) != 0;
}

void drop_typed_ahead_input()
{
    if (stream_is_terminal(STDIN_FILENO))
        tcflush(STDIN_FILENO, TCIFLUSH);
}

bool console_closes_with_program()
{
    return false;
}

void wait_for_enter_at_console()
{
}

console_code_pages use_utf8_console()
{
    return {};
}

void restore_console_code_pages(const console_code_pages &)
{
}
