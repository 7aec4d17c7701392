// The reports of Functions 1 to 4 as figures (figures/): a threshold table as
// curves against n, an approach listing as a map over n and m. Functions 5 and
// 6 have none.
#ifndef ORTAVIN_CALCULATOR_REPORT_FIGURES_H
#define ORTAVIN_CALCULATOR_REPORT_FIGURES_H

#include <string>
#include <vector>

#include "calculator/approach_listing.h"
#include "calculator/threshold_table.h"

// Each writes the figure of a report to path (.png, .svg or .pdf): "" when
// written, otherwise what went wrong, with nothing left at path.

// Functions 1 and 3.
std::string write_threshold_table_figure(const std::string &path, const threshold_table_request &request,
                                         const std::vector<threshold_table_row> &rows);

// Functions 2 and 4.
std::string write_approach_listing_figure(const std::string &path, const approach_listing_request &request,
                                          const std::vector<approach_listing_row> &rows);

#endif
