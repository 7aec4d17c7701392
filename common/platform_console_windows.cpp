// The console on Windows: a terminal is a console window (_isatty alone also
// holds for NUL and other character devices, so the console mode must be
// readable too). The screen is cleared with the same ANSI sequences as on
// POSIX once virtual-terminal processing is on, or through the console API
// where the console cannot turn it on; type-ahead is dropped with
// FlushConsoleInputBuffer.
#include "common/platform_console.h"

#include <cstdio>
#include <io.h>
#include <windows.h>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace {

// The console handle behind a standard descriptor; nullptr when the
// descriptor is not a console.
HANDLE console_handle(int descriptor)
{
    if (_isatty(descriptor) == 0)
        return nullptr;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0)
        return nullptr;
    return handle;
}

// Blanks the whole screen buffer in its current colours and homes the cursor.
void blank_screen_buffer(HANDLE console)
{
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

} // namespace

bool stream_is_terminal(int descriptor)
{
    return console_handle(descriptor) != nullptr;
}

void clear_console()
{
    HANDLE console = console_handle(1);
    if (console == nullptr)
        return;
    DWORD mode = 0;
    GetConsoleMode(console, &mode);
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
        SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
        std::printf("\033[H\033[2J");
        return;
    }
    // What stdout holds must reach the screen before the screen is blanked.
    std::fflush(stdout);
    blank_screen_buffer(console);
}

void drop_typed_ahead_input()
{
    HANDLE console = console_handle(0);
    if (console != nullptr)
        FlushConsoleInputBuffer(console);
}
