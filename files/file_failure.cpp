/*
 * Turns a file_failure into message text, where a reason that is set, even an empty one, hides
 * error.
 */
#include "files/file_failure.h"

#include <cstring>

std::string file_failure_text(const file_failure &failure)
{
    return failure.reason != nullptr ? failure.reason : std::strerror(failure.error);
}
