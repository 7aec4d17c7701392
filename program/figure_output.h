// The figure that --plot asks a run for: its file opened before the run writes
// anything (a partial file beside it, files/replacement_file.h), drawn once the
// run's report is complete and on its way to the disk, and put in place whole;
// what went wrong when it cannot be.
#ifndef ORTAVIN_PROGRAM_FIGURE_OUTPUT_H
#define ORTAVIN_PROGRAM_FIGURE_OUTPUT_H

#include <functional>
#include <optional>
#include <string>

#include "engine/failure.h"
#include "files/replacement_file.h"

struct figure_output {
    bool requested = false;
    replacement_file file;
};

// When requested: begins the file that will hold the figure at path. Nothing
// when begun or not requested; "Cannot write the figure PATH: REASON" when it
// cannot be begun.
std::optional<failure> figure_output_begin(bool requested, const std::string &path, figure_output &output);

// When requested: writes out what the results file and the console hold, then
// calls render(path, bytes), which draws the figure into bytes and gives back
// "" or what went wrong ("Cannot write the figure PATH: REASON"), and puts the
// bytes in place. Nothing when not requested or written; otherwise what went
// wrong, with the partial file removed.
std::optional<failure>
figure_output_write(figure_output &output,
                    const std::function<std::string(const std::string &path, std::string &bytes)> &render);

// Leaves no figure behind: for a run that ends before its figure.
void figure_output_abandon(figure_output &output);

#endif
