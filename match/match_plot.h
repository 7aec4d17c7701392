// The figure of a matching (figures/match_figure.h) from what the run found.
#ifndef ORTAVIN_MATCH_MATCH_PLOT_H
#define ORTAVIN_MATCH_MATCH_PLOT_H

#include <string>

#include "match/match_options.h"
#include "match/match_report.h"

// Draws the figure into bytes, in the format that path names; "" when drawn,
// otherwise the reason.
std::string render_match_plot(const std::string &path, const match_options &options, const match_findings &findings,
                              std::string &bytes);

#endif
