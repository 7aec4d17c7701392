// How the package turns the library's refusals into R errors.
#ifndef ORTAVIN_R_REJECTION_H
#define ORTAVIN_R_REJECTION_H

#include <optional>

#include "engine/failure.h"

// Raises an R error with the line of a failed check, a value out of range
// with its accepted bounds (bounds_message), when there is a rejection;
// returns otherwise.
void stop_if_rejected(const std::optional<failure> &rejection);

// Raises the R error of a computation whose memory could not be had.
[[noreturn]] void stop_for_lack_of_memory();

#endif
