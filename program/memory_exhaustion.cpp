#include "program/memory_exhaustion.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include "program/program_resources.h"
#include "console/progress_line.h"
#include "files/results_file.h"

void exit_for_lack_of_memory()
{
    // One thread ends the program; another that runs out of memory as well
    // (a worker of the scan) waits for that end.
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    while (ending.test_and_set())
        std::this_thread::sleep_for(std::chrono::seconds(1));
    progress_end();
    std::fprintf(stderr, "%s\n", program_line("Cannot allocate memory").c_str());
    line_output_drop_partial_line(results_output);
    // Writes out what the results file and the console hold before the end;
    // _Exit rather than exit, as other threads may still use the objects that
    // exit would destroy.
    std::_Exit(release_program_resources(1));
}

void end_failed_allocations_with_a_message()
{
    std::set_new_handler(exit_for_lack_of_memory);
}

// Failed allocations end with their message from the very start: the command
// line's library makes objects of its own before main runs.
static const struct failed_allocations_at_start {
    failed_allocations_at_start() { end_failed_allocations_with_a_message(); }
} failed_allocations_handled __attribute__((init_priority(101)));
