// Clearing the screen that standard output shows, after what the console
// output holds has reached it. console_clearing_posix.cpp and
// console_clearing_windows.cpp implement it; the build takes the one of its
// platform.
#ifndef ORTAVIN_CONSOLE_CONSOLE_CLEARING_H
#define ORTAVIN_CONSOLE_CONSOLE_CLEARING_H

// Clears the terminal that standard output shows (cursor home, erase the
// display); writes nothing when standard output is a file or a pipe.
void clear_console();

#endif
