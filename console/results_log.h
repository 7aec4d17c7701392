// The results of every run go to two places: the results file and the console.
#ifndef ORTAVIN_CONSOLE_RESULTS_LOG_H
#define ORTAVIN_CONSOLE_RESULTS_LOG_H

#include <cstddef>

enum { LOG_BUFFER_SIZE = 10240 };

// Formatting buffer of results_log; allocated at program start.
extern char *log_buffer;

// Allocates the formatting buffer; false when the allocation fails.
bool log_buffer_create();
void log_buffer_release();

// Formats with printf semantics into log_buffer (never past its end), then
// gives the text to the results file and afterwards to the console. Both hold
// it and write it out in whole lines (a terminal gets it at once); see
// line_output.h for when.
void results_log(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Gives text, formatted already, to the results file and then to the console,
// as results_log does.
void results_log_text(const char *text, std::size_t length);

#endif
