// The resources every program holds from start to exit: the formatting buffer,
// the factorial table and the results file.
#ifndef ORTAVIN_COMMON_PROGRAM_RESOURCES_H
#define ORTAVIN_COMMON_PROGRAM_RESOURCES_H

// The results file of a program unless its command line names another.
const char DEFAULT_RESULTS_NAME[] = "output.txt";

// Allocates the buffer, allocates and fills the table, opens the results file
// named results_name (which must live until the program ends). On a failure says
// why on standard error and returns false; the caller then ends with status 1.
bool acquire_program_resources(const char *results_name);

// Releases the table, then the buffer, then closes the results file.
void release_program_resources();

#endif
