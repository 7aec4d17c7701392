// The end of a program that cannot have the memory a computation needs.
#ifndef ORTAVIN_PROGRAM_MEMORY_EXHAUSTION_H
#define ORTAVIN_PROGRAM_MEMORY_EXHAUSTION_H

// Says "Cannot allocate memory" on standard error and ends the program with
// status 1; the whole lines the results file has been given are written out
// first (a line left half made is dropped), and the side files are removed.
[[noreturn]] void exit_for_lack_of_memory();

// From now on an allocation by new that fails ends the program by
// exit_for_lack_of_memory rather than by an exception nothing catches.
void end_failed_allocations_with_a_message();

#endif
