/*
 * Formats each console text completely before handing it on in one piece, so its length has no
 * fixed limit.
 */
#include "console/console_output.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "console/platform_console.h"

line_output console_output;

void console_output_start(line_output *ahead)
{
    line_output_start(console_output, STDOUT_FILENO, stream_is_terminal(STDOUT_FILENO));
    console_output.ahead = ahead;
}

void console_printf(const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    // Measuring uses up an argument list, so the second pass needs one of its own.
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length > 0) {
        // One byte more for the terminating zero, which is not passed on.
        std::string text(std::size_t(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, arguments);
        line_output_add(console_output, text.data(), std::size_t(length));
    }
    va_end(arguments);
}
