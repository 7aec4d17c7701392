#ifndef ORTAVIN_CONSOLE_PROMPTED_READ_H
#define ORTAVIN_CONSOLE_PROMPTED_READ_H

#include "console/console_input.h"

// Prints prompt on the console.
void show_prompt(const char *prompt);

// Says "Input should be numbers." and pauses, after a read that met a value
// that was not a number.
void reject_not_numbers();

// Prints prompt on the console and reads the values as read_console_values
// does. When a value is not a number, says "Input should be numbers." and
// pauses before returning CONSOLE_READ_NOT_NUMBERS.
template <typename... Values> console_read_result prompt_and_read(const char *prompt, Values &...values)
{
    show_prompt(prompt);
    console_read_result result = read_console_values(values...);
    if (result == CONSOLE_READ_NOT_NUMBERS)
        reject_not_numbers();
    return result;
}

#endif
