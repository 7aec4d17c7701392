#ifndef ORTAVIN_CONSOLE_PROMPTED_READ_H
#define ORTAVIN_CONSOLE_PROMPTED_READ_H

#include "console/console_input.h"

// Prints prompt on the console and reads the values as read_console_values
// does. When a value is not a number, says "Input should be numbers." and
// pauses before returning CONSOLE_READ_NOT_NUMBERS.
console_read_result prompt_and_read(const char *prompt, const char *kinds, ...);

#endif
