// One formatted text, given first to the results file and then to the console,
// so that the results file always holds exactly the result lines the console shows.
#include "console/results_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "console/console_output.h"
#include "files/results_file.h"

char *log_buffer = nullptr;

bool log_buffer_create()
{
    log_buffer = static_cast<char *>(std::malloc(LOG_BUFFER_SIZE));
    if (log_buffer == nullptr)
        return false;
    log_buffer[0] = '\0';
    return true;
}

void log_buffer_release()
{
    std::free(log_buffer);
    log_buffer = nullptr;
}

void results_log(const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    int formatted = std::vsnprintf(log_buffer, LOG_BUFFER_SIZE, format, arguments);
    va_end(arguments);
    if (formatted <= 0)
        return;
    results_log_text(log_buffer, formatted < LOG_BUFFER_SIZE ? std::size_t(formatted) : LOG_BUFFER_SIZE - 1);
}

void results_log_text(const char *text, std::size_t length)
{
    line_output_add(results_output, text, length);
    line_output_add(console_output, text, length);
}
