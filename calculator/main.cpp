// ortavin: the interactive calculator. Sets up the shared resources, runs the
// menu until the user chooses 0 (or the console input ends), releases them.
#include "calculator/menu.h"
#include "common/program_resources.h"

int main()
{
    if (!acquire_program_resources())
        return 1;
    while (run_menu_pass()) {
    }
    return release_program_resources();
}
