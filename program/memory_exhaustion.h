// The end of a program that cannot have the memory a computation needs.
#ifndef ORTAVIN_PROGRAM_MEMORY_EXHAUSTION_H
#define ORTAVIN_PROGRAM_MEMORY_EXHAUSTION_H

// Says "Cannot allocate memory" on standard error and ends the program with
// status 1; whatever the results file has been given is written out first.
[[noreturn]] void exit_for_lack_of_memory();

#endif
