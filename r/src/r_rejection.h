// How the package turns the library's refusals into R errors.
#ifndef ORTAVIN_R_REJECTION_H
#define ORTAVIN_R_REJECTION_H

// Raises an R error with the message of a failed check (its closing line
// break dropped) when rejection is not nullptr; returns otherwise.
void stop_if_rejected(const char *rejection);

// Raises the R error of a computation whose memory could not be had.
[[noreturn]] void stop_for_lack_of_memory();

#endif
