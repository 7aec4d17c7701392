// What every program does around its own work, on the platform it runs on.
#ifndef ORTAVIN_PROGRAM_PROGRAM_ENTRY_H
#define ORTAVIN_PROGRAM_PROGRAM_ENTRY_H

// The line that keeps a failure's message on a screen that would close with the program.
const char PRESS_ENTER_TO_CLOSE[] = "Press Enter to close this window.\n";

// Runs run(argc, argv) with the console in UTF-8 (use_utf8_console; the
// command line and file names are UTF-8 on Windows through the manifest,
// utf8_code_page.manifest) and returns its status. When that status is a failure
// (not 0) and the console window closes with the program (a Windows program
// started by a double-click), the message would vanish with the window:
// PRESS_ENTER_TO_CLOSE goes to standard error, and the program waits for Enter
// before it ends.
int run_program(int argc, char **argv, int (*run)(int argc, char **argv));

#endif
