// The figure of a matching (figures/match_figure.h) from what the run found.
#ifndef ORTAVIN_MATCH_MATCH_PLOT_H
#define ORTAVIN_MATCH_MATCH_PLOT_H

#include <string>

#include "match/match_options.h"
#include "match/match_report.h"
#include "figures/match_figure.h"

// What the figure of a matching shows: the cumulative PI and PIsib over the
// loci in order of power, and the pairs of samples by the loci they differ at.
match_figure_data match_figure_values(const match_options &options, const match_findings &findings);

// Draws the figure into bytes, in the format that path names; "" when drawn,
// otherwise the reason.
std::string render_match_plot(const std::string &path, const match_options &options, const match_findings &findings,
                              std::string &bytes);

#endif
