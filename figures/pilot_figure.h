// The figure of a pilot study: for all loci pooled and for every locus, the
// estimates of R1 and R2, the lower limits of their one-sided confidence
// intervals and the replicates behind them.
#ifndef ORTAVIN_FIGURES_PILOT_FIGURE_H
#define ORTAVIN_FIGURES_PILOT_FIGURE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/plot_page.h"

// An estimated reliability, the replicates it is estimated from and, when the
// method gives one, the lower limit of its confidence interval.
struct reliability_estimate {
    double estimate;
    std::optional<double> lower_limit;
    std::int64_t replicates;
};

// One row; either estimate may be missing (no heterozygote or no homozygote typed).
struct pilot_locus {
    std::string name;
    std::optional<reliability_estimate> r1, r2;
};

struct pilot_figure_data {
    std::string method; // of the lower limits, as the title names it ("Clopper-Pearson", "profile likelihood")
    double confidence;
    pilot_locus pooled;             // all loci together, drawn first and apart
    std::vector<pilot_locus> loci;  // top to bottom, below the pooled row
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

// The page and its two panels, R1 and R2 side by side: the names of the rows
// at the left in a margin as wide as the longest needs, a row of text per row.
page_layout pilot_figure_layout(const pilot_figure_data &figure);

// The points the longest name of the figure takes at the size the rows are named in.
double pilot_names_width(const pilot_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_pilot_figure(const std::string &path, const pilot_figure_data &figure, std::string &bytes);

#endif
