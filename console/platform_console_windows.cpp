// The console on Windows: a terminal is a console window (_isatty alone also
// holds for NUL and other character devices, so the console mode must be
// readable too). Type-ahead is dropped with FlushConsoleInputBuffer. A console window is the
// program's own when GetConsoleProcessList counts no other process in it. It
// shows UTF-8 while the program runs.
#include "console/platform_console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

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

} // namespace

const char NULL_DEVICE[] = "NUL";

bool standard_stream_closed(int descriptor)
{
    intptr_t handle = _get_osfhandle(descriptor);
    return handle == -1 || handle == -2;
}

bool stream_is_terminal(int descriptor)
{
    return console_handle(descriptor) != nullptr;
}

void drop_typed_ahead_input()
{
    HANDLE console = console_handle(0);
    if (console != nullptr)
        FlushConsoleInputBuffer(console);
}

bool console_closes_with_program()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void wait_for_enter_at_console()
{
    HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return;
    FlushConsoleInputBuffer(input);
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode))
        SetConsoleMode(input, mode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    char line[256];
    DWORD got = 0;
    while (ReadConsoleA(input, line, sizeof line, &got, nullptr) && got > 0 && line[got - 1] != '\n') {
    }
    CloseHandle(input);
}

console_code_pages use_utf8_console()
{
    console_code_pages before = {GetConsoleOutputCP()};
    if (before.output != 0)
        SetConsoleOutputCP(CP_UTF8);
    // Messages reach a console window as their bytes, whole, which it shows as
    // UTF-8: the C library's text mode would pass them through a code page of
    // its own first, and an unbuffered stream would write a letter's bytes one
    // by one. (A console starts each LF on a new line by itself; every message
    // comes as the program ends, when the stream is written out.)
    if (stream_is_terminal(2)) {
        _setmode(2, _O_BINARY);
        std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
    }
    return before;
}

void restore_console_code_pages(const console_code_pages &before)
{
    if (before.output != 0)
        SetConsoleOutputCP(before.output);
}
