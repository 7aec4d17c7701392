// The resources every program holds from start to exit: standard streams that
// are open, the formatting buffer, the results file and
// the console.
#ifndef ORTAVIN_PROGRAM_PROGRAM_RESOURCES_H
#define ORTAVIN_PROGRAM_PROGRAM_RESOURCES_H

#include <optional>
#include <string>

#include "engine/failure.h"

// The results file of a program unless its command line names another.
const char DEFAULT_RESULTS_NAME[] = "output.txt";

// What every program sets first, before it reads its command line: its name,
// which begins every line it says on standard error of what went wrong
// ("ortavin_scan: Cannot write grid.csv: ..."), and a write past the file-size
// limit that fails as a full disk does rather than ending the program by a
// signal. (A failed allocation ends it with "PROGRAM: Cannot allocate memory"
// and status 1, memory_exhaustion.h, from before main on.)
void prepare_program(const char *program);

// "PROGRAM: message", with the name prepare_program was given; the message
// alone before it was (the page's runs, which have no program of their own).
std::string program_line(const std::string &message);

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (so that no
// file opened later takes its place), allocates the buffer, opens and locks the results file (see results_file_open) and makes
// stdout the console output. Nothing when all are had; otherwise what went
// wrong ("Cannot open /dev/null: REASON", "Cannot allocate memory", or the
// results file's failure), and the caller ends with status 1.
std::optional<failure> acquire_program_resources(const char *results_name = DEFAULT_RESULTS_NAME);

// Writes out everything the results file and the console hold, as a run does
// before a long step that adds nothing to them (writing a figure).
void write_out_program_output();

// Writes out the results file and the console; for each of them that a write
// failed to, says so once on standard error ("Results could not be saved in
// NAME: <reason>", "Writing to standard output failed: <reason>"). Then releases
// the buffer, closes the results file and removes the side files left
// (side_files.h). Returns status, or 1
// when a write failed or the console input was refused (console_input_refused);
// the program ends with it.
int release_program_resources(int status = 0);

#endif
