/*
 * Replaces stdout with a custom stream whose write function adds the text to console_output.
 */
#include "common/console_output.h"

#include <cstdio>
#include <unistd.h>

line_output console_output;

static ssize_t add_to_console(void *, const char *text, std::size_t length)
{
    // The full length is reported even after the output has failed, so stdio sees no error here.
    line_output_add(console_output, text, length);
    return static_cast<ssize_t>(length);
}

void console_output_start(line_output *ahead)
{
    line_output_start(console_output, STDOUT_FILENO, isatty(STDOUT_FILENO) != 0);
    console_output.ahead = ahead;
    cookie_io_functions_t functions = {nullptr, add_to_console, nullptr, nullptr};
    std::FILE *stream = fopencookie(nullptr, "w", functions);
    if (stream == nullptr) {
        // Without the stream both kinds of text are written as they come, still in order.
        console_output.immediate = true;
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        return;
    }
    // Without stdio buffering, printed text reaches console_output at once and keeps its order.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    stdout = stream;
}
