// One formatted text, written first to the results file and then to the console,
// so that "output.txt" always holds exactly the result lines the console shows.
#include "common/results_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

char *log_buffer = nullptr;
std::FILE *results_file = nullptr;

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

bool results_file_open(const char *name)
{
    results_file = std::fopen(name, "w");
    if (results_file == nullptr) {
        std::fprintf(stderr, "Cannot open %s for writing: %s\n", name, std::strerror(errno));
        return false;
    }
    return true;
}

void results_file_close()
{
    if (results_file != nullptr)
        std::fclose(results_file);
    results_file = nullptr;
}

bool results_file_failed()
{
    std::fflush(results_file);
    return std::ferror(results_file) != 0;
}

void results_log(const char *format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(log_buffer, LOG_BUFFER_SIZE, format, arguments);
    va_end(arguments);
    std::fprintf(results_file, "%s", log_buffer);
    std::printf("%s", log_buffer);
}
