#ifndef ORTAVIN_CALCULATOR_MENU_H
#define ORTAVIN_CALCULATOR_MENU_H

// One pass of the main menu: clear the console, show the menu, read a choice,
// read the chosen function's values and run it, then drop leftover input.
// Returns false when the program is to end: choice 0, or the console input ended.
bool run_menu_pass();

#endif
