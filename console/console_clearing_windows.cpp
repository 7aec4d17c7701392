// A console window cleared through the console API, as "cls" clears it: the
// whole screen buffer blanked and the cursor home; that works on every
// console, whether or not it understands ANSI sequences.
#include "console/console_clearing.h"

#include <io.h>
#include <windows.h>

#include "console/console_output.h"
#include "console/platform_console.h"

void clear_console()
{
    if (!stream_is_terminal(1))
        return;
    HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(1));
    // What the console output holds must reach the screen before it is blanked.
    line_output_write_all(console_output);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (GetConsoleScreenBufferInfo(console, &screen) == 0)
        return;
    DWORD cells = DWORD(screen.dwSize.X) * DWORD(screen.dwSize.Y);
    COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterA(console, ' ', cells, home, &written);
    FillConsoleOutputAttribute(console, screen.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(console, home);
}
