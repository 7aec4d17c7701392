// The figure of a pilot: for each locus, the estimates of R1 and R2 with the
// lower limits of their one-sided confidence intervals.
#ifndef ORTAVIN_PILOT_PILOT_PLOT_H
#define ORTAVIN_PILOT_PILOT_PLOT_H

#include <string>

#include "pilot/pilot_options.h"
#include "engine/tables/pilot_summary.h"

// The reason a figure cannot be asked for at path ("" when it can): a name that
// does not end in .png, .svg or .pdf, or a build without figures.
// Draws the figure of each locus into bytes, in the format that path names,
// top to bottom in the order of the report; a locus without an estimate or
// without a lower limit of R1 (or R2) shows no mark in that panel. "" when
// drawn, otherwise the reason.
std::string render_pilot_plot(const std::string &path, const pilot_options &options, const pilot_summary &summary,
                              std::string &bytes);

#endif
