/*
 * Turns a file failure into message words, from its own reason or its errno.
 */
#include "files/file_failure.h"

#include <cstring>

std::string error_text(int error)
{
    // Tested first, because strerror knows only the system's numbers.
    if (error == OPEN_IN_ANOTHER_PROGRAM)
        return "it is open in another program";
    return std::strerror(error);
}

std::string file_failure_text(const file_failure &failure)
{
    return failure.reason != nullptr ? failure.reason : error_text(failure.error);
}
