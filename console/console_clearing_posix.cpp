// A terminal cleared by the ANSI sequences, written through the console
// output after what it holds.
#include "console/console_clearing.h"

#include <unistd.h>

#include "console/console_output.h"
#include "console/platform_console.h"

void clear_console()
{
    if (stream_is_terminal(STDOUT_FILENO))
        console_printf("\033[H\033[2J");
}
