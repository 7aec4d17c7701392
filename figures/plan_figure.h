// The figure of a study's plan: the cost of the cheapest plan against the
// level the whole profile must reach, and the distribution of the number of
// loci the plan calls wrongly.
#ifndef ORTAVIN_FIGURES_PLAN_FIGURE_H
#define ORTAVIN_FIGURES_PLAN_FIGURE_H

#include <cstddef>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/plot_page.h"

// The cheapest plan's cost at one level.
struct plan_cost {
    double level;
    double cost;
};

struct plan_figure_data {
    std::size_t loci;
    double level;                 // the plan's own level, marked on the curve
    double cost;                  // and its cost
    double assurance = 0;         // of the plan and of each level's, over the pilot's posteriors; 0: none
    bool planned = true;          // a plan reaches the level; else no mark, the most reliable plan's loci
    std::vector<plan_cost> costs; // ascending level; levels no plan reaches left out
    std::vector<double> wrong_loci; // P(k loci wrong), k = 0..loci
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

// The cost and the wrong loci, side by side down to about 10 cm.
const panel_plan PLAN_PANEL_PLAN = {2, 2, {46, 10, 30, 18}, 0.75, 0.62, 100};

// The page and panels of the figure, titles included.
page_layout plan_figure_layout(const plan_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_plan_figure(const std::string &path, const plan_figure_data &figure, std::string &bytes);

#endif
