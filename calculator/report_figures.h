// The reports of Functions 1 to 4 as figures (figures/): a threshold table as
// curves against n, an approach listing as a map over n and m. Functions 5 and
// 6 have none.
#ifndef ORTAVIN_CALCULATOR_REPORT_FIGURES_H
#define ORTAVIN_CALCULATOR_REPORT_FIGURES_H

#include <string>
#include <vector>

#include "calculator/approach_listing.h"
#include "calculator/threshold_table.h"

// Each draws the figure of a report into bytes, in the format that path names
// (.png, .svg or .pdf): "" when drawn, otherwise what went wrong.

// Functions 1 and 3.
std::string render_threshold_table_figure(const std::string &path, const threshold_table_request &request,
                                          const std::vector<threshold_table_row> &rows, std::string &bytes);

// Functions 2 and 4.
std::string render_approach_listing_figure(const std::string &path, const approach_listing_request &request,
                                           const std::vector<approach_listing_row> &rows, std::string &bytes);

#endif
