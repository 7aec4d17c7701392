// The figure that --plot asks a run for: drawn once the run's report is
// complete and on its way to the disk, and a message on standard error when it
// cannot be written.
#ifndef ORTAVIN_PROGRAM_FIGURE_OUTPUT_H
#define ORTAVIN_PROGRAM_FIGURE_OUTPUT_H

#include <functional>
#include <string>

// When requested: checks, before anything is written, that the figure could
// be written to path now (replacement_target_usable); false after "Cannot
// write the figure PATH: REASON" on standard error when it could not.
bool figure_output_check(bool requested, const std::string &path);

// When requested: writes out what the results file and the console hold, then
// calls write_figure(path), which gives back "" when the figure is written and
// otherwise what went wrong ("Cannot write the figure PATH: REASON"). True when
// not requested or written; false after that message on standard error.
bool figure_output_write(bool requested, const std::string &path,
                         const std::function<std::string(const std::string &path)> &write_figure);

#endif
