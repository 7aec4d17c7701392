// What every program does around its own work, on the platform it runs on.
#ifndef ORTAVIN_PROGRAM_PROGRAM_ENTRY_H
#define ORTAVIN_PROGRAM_PROGRAM_ENTRY_H

// The line that keeps a run's last words on a screen that would close with the program.
const char PRESS_ENTER_TO_CLOSE[] = "Press Enter to close this window.\n";

// When a console window that closes with the program waits for Enter first.
enum closing_pause {
    PAUSE_AFTER_FAILURE,  // a program whose user ends its dialogue, or types its values at a prompt
    PAUSE_AFTER_EVERY_RUN // a program started by dropping a table on it: its report stays too
};

// Runs run(argc, argv) with the console in UTF-8 (use_utf8_console; the
// command line and file names are UTF-8 on Windows through the manifest,
// utf8_code_page.manifest) and returns its status. When the console window
// closes with the program (a Windows program started by a double-click, or by
// a file dropped on it), its last words would vanish with the window: after a
// failure (a status other than 0), or after any run with PAUSE_AFTER_EVERY_RUN,
// PRESS_ENTER_TO_CLOSE goes to standard error, and the program waits for Enter
// before it ends.
int run_program(int argc, char **argv, int (*run)(int argc, char **argv),
                closing_pause pause = PAUSE_AFTER_FAILURE);

#endif
