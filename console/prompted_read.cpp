#include "console/prompted_read.h"

#include "console/console_output.h"
#include "console/run_ending.h"

console_read_result prompt_and_read(const char *prompt, const char *kinds, ...)
{
    console_printf("%s", prompt);
    std::va_list values;
    va_start(values, kinds);
    console_read_result result = read_console_value_list(kinds, values);
    va_end(values);
    if (result == CONSOLE_READ_NOT_NUMBERS)
        reject_input("Input should be numbers.\n");
    return result;
}
