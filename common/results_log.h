// The results of every run go to two places: the file "output.txt" and the console.
#ifndef ORTAVIN_COMMON_RESULTS_LOG_H
#define ORTAVIN_COMMON_RESULTS_LOG_H

#include <cstdio>

enum { LOG_BUFFER_SIZE = 10240 };

// Formatting buffer of results_log; allocated at program start.
extern char *log_buffer;
// The results file, "output.txt" unless the program names another; truncated at program start.
extern std::FILE *results_file;

// Allocates the formatting buffer; false when the allocation fails.
bool log_buffer_create();
void log_buffer_release();

// Opens the results file (by default "output.txt") for writing, created or
// truncated to empty. On failure prints "Cannot open NAME for writing: " and the
// reason on standard error and returns false.
bool results_file_open(const char *name = "output.txt");
void results_file_close();

// True once any write to the results file has failed (a full disk, say).
// Writes out what is buffered first, so the answer covers everything so far.
bool results_file_failed();

// Formats with printf semantics into log_buffer (never past its end), then
// writes the buffer to the results file and afterwards to the console.
// Adds nothing and flushes nothing.
void results_log(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
