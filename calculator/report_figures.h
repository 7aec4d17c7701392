// The reports of Functions 1 to 4 and 6 as figures (figures/): a threshold
// table as curves against n, an approach listing as a map over n and m, and
// the multiple-step method as the distribution of the replicates it types.
// Function 5 has none.
#ifndef ORTAVIN_CALCULATOR_REPORT_FIGURES_H
#define ORTAVIN_CALCULATOR_REPORT_FIGURES_H

#include <string>
#include <vector>

#include "calculator/approach_listing.h"
#include "calculator/threshold_table.h"
#include "figures/multiple_step_figure.h"
#include "model/model_workspace.h"
#include "model/replicate_enumeration.h"

// Each draws the figure of a report, printed width_cm wide, into bytes, in the
// format that path names (.png, .svg or .pdf): "" when drawn, otherwise what
// went wrong. Each takes the run's workspace, which only Function 6 needs.

// Functions 1 and 3.
std::string render_threshold_table_figure(model_workspace &, const std::string &path, double width_cm,
                                          const threshold_table_request &request,
                                          const std::vector<threshold_table_row> &rows, std::string &bytes);

// Functions 2 and 4.
std::string render_approach_listing_figure(model_workspace &, const std::string &path, double width_cm,
                                           const approach_listing_request &request,
                                           const std::vector<approach_listing_row> &rows, std::string &bytes);

// The figure's values of Function 6: the distributions of the replicates
// typed, from the class counts of the run, and the expected numbers as the
// report gives them; false when the memory for the class counts cannot be had.
bool multiple_step_figure_of(model_workspace &workspace, const replicate_run &run, const enumeration_sums &sums,
                             multiple_step_figure_data &figure);

// Function 6, with the class counts of workspace.
std::string render_multiple_step_report_figure(model_workspace &workspace, const std::string &path, double width_cm,
                                               const replicate_run &run, const enumeration_sums &sums,
                                               std::string &bytes);

#endif
