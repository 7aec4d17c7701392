// The figure of a matching: how the probability that two individuals share
// their genotypes falls as loci are added, for unrelated individuals (PI) and
// full siblings (PIsib), and how many pairs of samples differ at how many loci.
#ifndef ORTAVIN_FIGURES_MATCH_FIGURE_H
#define ORTAVIN_FIGURES_MATCH_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/plot_page.h"

struct match_figure_data {
    std::vector<double> cumulative_pi;     // over the first k + 1 loci in order of power
    std::vector<double> cumulative_pi_sib; // likewise
    std::vector<std::int64_t> mismatches;  // [k]: pairs that differ at k loci, k = 0..loci
    std::size_t samples = 0;
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

// The two panels side by side, as the plan's.
const panel_plan MATCH_PANEL_PLAN = {2, 2, {46, 10, 30, 18}, 0.75, 0.62, 100};

page_layout match_figure_layout(const match_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_match_figure(const std::string &path, const match_figure_data &figure, std::string &bytes);

#endif
