// The results file: "output.txt" unless the program names another, held by this
// program alone from its start to its end.
#ifndef ORTAVIN_FILES_RESULTS_FILE_H
#define ORTAVIN_FILES_RESULTS_FILE_H

#include <optional>
#include <string>

#include "engine/failure.h"
#include "files/line_output.h"

// The results file's text; kept in the background, so that it ends on a whole
// line however the program is stopped, and cut back to its last whole line
// when a write to it fails.
extern line_output results_output;

// Opens the file named name for writing without emptying it (refusing what
// open_for_writing of platform_files.h refuses: another user's link, a pipe, a
// folder, a file the user may not write), locks it against
// every other program (an exclusive flock, held until this program ends), and
// only then empties it, unless it is not a regular file (a device). Gives back
// nothing when it is open; otherwise, with the file as it was, what went
// wrong: "NAME is in use by another running program; nothing was changed."
// when another program holds the lock, else "Cannot open NAME for writing:
// REASON", "Cannot lock NAME: REASON" or "Cannot empty NAME: REASON".
std::optional<failure> results_file_open(const char *name);

// The name the file was opened with.
const char *results_file_name();

// Writes out everything held, then tells whether any write to the file has failed.
bool results_file_failed();

// The errno of the first failed write to the file; 0 while none has failed.
int results_file_failure();

void results_file_close();

#endif
