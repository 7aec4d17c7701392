#ifndef ORTAVIN_COMMON_CONSOLE_SCREEN_H
#define ORTAVIN_COMMON_CONSOLE_SCREEN_H

// Clears a terminal (cursor home, erase display); writes nothing when the
// console is a file or a pipe.
void clear_console();

#endif
