// Why a file cannot serve as an output: an errno, or a reason of the program's
// own where errno would say too little ("it is a named pipe, not a file").
#ifndef ORTAVIN_FILES_FILE_FAILURE_H
#define ORTAVIN_FILES_FILE_FAILURE_H

#include <string>

struct file_failure {
    int error = 0;
    const char *reason = nullptr; // when set, the text to show instead of errno's
};

// An errno of the program's own: the file is open in another program that
// does not share it (on Windows, a spreadsheet that holds a table), which the
// system's numbers would call a permission it lacks.
constexpr int OPEN_IN_ANOTHER_PROGRAM = 0x4f70;

// The words for an errno: the system's, or the program's own for its own codes.
std::string error_text(int error);

// The reason as a message shows it after "Cannot write NAME: ".
std::string file_failure_text(const file_failure &failure);

#endif
