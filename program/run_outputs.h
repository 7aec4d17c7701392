// The order every run of the three programs keeps with its files: its values
// checked first (by the caller), then every output begun before anything is
// written (the figure's partial file, each table's, then the results file and
// the console, held from then on), the report, the tables committed, the
// figure drawn, and the resources released. So an output that cannot be
// written leaves the results file as it was, and a run that ends early leaves
// no partial file behind.
#ifndef ORTAVIN_PROGRAM_RUN_OUTPUTS_H
#define ORTAVIN_PROGRAM_RUN_OUTPUTS_H

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "program/csv_output.h"
#include "program/figure_output.h"

// One table a run may write: whether it was asked for, its file and its header.
struct table_start {
    csv_output *output;
    bool requested;
    const std::string *name;
    std::vector<std::string> header;
};

// Begins the figure (when asked for), each table (when asked for) and then
// the program's resources with the results file results_name. Gives back
// nothing when all are had; otherwise, with what was begun abandoned, what
// went wrong with the first that cannot be had, and the run ends with status 1.
std::vector<failure> begin_run_outputs(figure_output &figure, bool plot_requested, const std::string &plot_name,
                                       std::initializer_list<table_start> tables, const char *results_name);

// Leaves neither the tables nor the figure behind: for a run that ends before
// its report is complete.
void abandon_run_outputs(std::initializer_list<csv_output *> tables, figure_output &figure);

// After the report: commits each table in order, then draws the figure with
// render (see figure_output_write). Gives back what went wrong with each that
// could not be written, in that order; nothing when every output asked for is
// written.
std::vector<failure>
finish_run_outputs(std::initializer_list<csv_output *> tables, figure_output &figure,
                   const std::function<std::string(const std::string &path, std::string &bytes)> &render);

#endif
