// The console on POSIX systems: a terminal is a tty, cleared by the ANSI
// sequences, and its type-ahead is dropped with tcflush.
#include "common/platform_console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "common/console_output.h"

// A program started with a standard stream closed (from cron, a service, or
// ">&-") would otherwise open its results file on that descriptor, and its
// prompts and messages would land in the results.
bool open_closed_standard_streams()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; descriptor++) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            std::fprintf(stderr, "Cannot open /dev/null: %s\n", std::strerror(errno));
            return false;
        }
        if (opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    return true;
}

bool stream_is_terminal(int descriptor)
{
    return isatty(descriptor) != 0;
}

void clear_console()
{
    if (stream_is_terminal(STDOUT_FILENO))
        console_printf("\033[H\033[2J");
}

void drop_typed_ahead_input()
{
    if (stream_is_terminal(STDIN_FILENO))
        tcflush(STDIN_FILENO, TCIFLUSH);
}
