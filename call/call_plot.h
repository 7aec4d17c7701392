// The figure of a call: for each locus, its sample-loci confirmed, to type
// more and failed after each replicate, and the posteriors of its confirmed
// genotypes.
#ifndef ORTAVIN_CALL_CALL_PLOT_H
#define ORTAVIN_CALL_CALL_PLOT_H

#include <string>

#include "call/call_options.h"
#include "call/call_report.h"
#include "figures/call_figure.h"

// What the figure of a call shows: each locus's sample-loci confirmed, to be
// typed more and failed after each number of replicates, and the posteriors of
// the confirmed genotypes.
call_figure_data call_figure_values(const call_options &options, const call_summary &summary);

// Draws the figure into bytes, in the format that path names; "" when drawn,
// otherwise the reason.
std::string render_call_plot(const std::string &path, const call_options &options, const call_summary &summary,
                             std::string &bytes);

#endif
