// Why a file cannot serve as an output: an errno, or a reason of the program's
// own where errno would say too little ("it is a named pipe, not a file").
#ifndef ORTAVIN_FILES_FILE_FAILURE_H
#define ORTAVIN_FILES_FILE_FAILURE_H

#include <string>

struct file_failure {
    int error = 0;
    const char *reason = nullptr; // when set, the text to show instead of errno's
};

// The reason as a message shows it after "Cannot write NAME: ".
std::string file_failure_text(const file_failure &failure);

#endif
