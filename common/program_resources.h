// The resources every program holds from start to exit: the formatting buffer
// and the results file.
#ifndef ORTAVIN_COMMON_PROGRAM_RESOURCES_H
#define ORTAVIN_COMMON_PROGRAM_RESOURCES_H

// Allocates the buffer, opens "output.txt".
// On a failure says why on standard error and returns false; the caller
// then ends with status 1.
bool acquire_program_resources();

// Releases the buffer, then closes the results file.
void release_program_resources();

#endif
