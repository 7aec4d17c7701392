/*
 * Gives the prompt to "%s", so a percent sign in it prints as it stands.
 */
#include "console/prompted_read.h"

#include "console/console_output.h"
#include "console/run_ending.h"

void show_prompt(const char *prompt)
{
    console_printf("%s", prompt);
}

void reject_not_numbers()
{
    reject_input("Input should be numbers.\n");
}
