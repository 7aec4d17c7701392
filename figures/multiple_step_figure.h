// The figure of the multiple-step method (Function 6): the probability that it
// types exactly k replicates, k = 1..ns, for a heterozygote and for a
// homozygote, with the expected number marked.
#ifndef ORTAVIN_FIGURES_MULTIPLE_STEP_FIGURE_H
#define ORTAVIN_FIGURES_MULTIPLE_STEP_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/plot_page.h"

// One genotype: P(k) at index k (k = 0..ns) and the expected number reported.
struct replicates_typed {
    std::vector<double> probabilities;
    double expected_replicates;
};

struct multiple_step_figure_data {
    std::int32_t ms, ns;
    double r1, r2;
    replicates_typed heterozygote, homozygote;
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

// The heterozygote and the homozygote panel, side by side down to about 10 cm.
const panel_plan MULTIPLE_STEP_PANEL_PLAN = {2, 2, {40, 10, 30, 18}, 0.75, 0.62, 100};

// The page and panels of the figure, titles included.
page_layout multiple_step_figure_layout(const multiple_step_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_multiple_step_figure(const std::string &path, const multiple_step_figure_data &figure,
                                        std::string &bytes);

#endif
