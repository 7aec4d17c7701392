// What the programs need from the operating system's console, in one place:
// the standard streams opened, whether one is a terminal, and dropping input
// typed ahead (the screen is cleared by console/console_clearing.h).
// platform_console_posix.cpp and platform_console_windows.cpp implement it;
// the build takes the one of its platform.
#ifndef ORTAVIN_CONSOLE_PLATFORM_CONSOLE_H
#define ORTAVIN_CONSOLE_PLATFORM_CONSOLE_H

// True when the standard stream with this descriptor (0, 1 or 2) is an
// interactive terminal: a tty on POSIX, a console window on Windows (not
// merely a character device such as NUL).
bool stream_is_terminal(int descriptor);

// True when the standard descriptor (0, 1 or 2) has nothing open on it: closed
// by the shell on POSIX, started without a handle on Windows.
bool standard_stream_closed(int descriptor);

// The name of the null device: /dev/null, NUL.
extern const char NULL_DEVICE[];

// Drops whatever has been typed at the terminal and not yet read; does
// nothing when standard input is a file or a pipe.
void drop_typed_ahead_input();

// The output code page of the console (Windows); 0 where there is none.
struct console_code_pages {
    unsigned output = 0;
};

// Makes the console show UTF-8, the encoding of every text of the program:
// SetConsoleOutputCP on Windows; nothing on POSIX, where a terminal shows what
// its locale says. The input code page stays as it is: only numbers are typed,
// and a console read in UTF-8 can take a letter beyond ASCII for the end of
// the input. Returns the code page it had.
console_code_pages use_utf8_console();

// Gives the console back the code page it had before use_utf8_console, so
// that a prompt that started the program shows its other programs' texts as before.
void restore_console_code_pages(const console_code_pages &before);

// True when the console window goes away as soon as the program ends: on
// Windows a console that no other process shares (the program was started by
// a double-click, not from a prompt); never on POSIX, where a terminal
// outlives the programs run in it.
bool console_closes_with_program();

// Waits until Enter is pressed at the program's console, whatever its
// standard input is, after dropping what was typed before; returns at once
// when there is no console.
void wait_for_enter_at_console();

#endif
