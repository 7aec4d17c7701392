#ifndef ORTAVIN_CALCULATOR_MENU_H
#define ORTAVIN_CALCULATOR_MENU_H

struct model_workspace;

// How a pass of the menu ends.
enum menu_pass_end {
    MENU_GOES_ON,     // the menu is shown again
    MENU_ENDS,        // choice 0, or the console input ended
    MENU_LACKS_MEMORY // a function could not have the memory it needs
};

// One pass of the main menu: clear the console, show the menu, read a choice,
// read the chosen function's values and run it with the stores of workspace,
// then drop leftover input.
menu_pass_end run_menu_pass(model_workspace &workspace);

#endif
