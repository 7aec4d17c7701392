// The figure of a study's calls: for each locus, its sample-loci confirmed,
// to be typed more and failed after each number of replicates typed, and the
// posterior reliabilities of the confirmed genotypes.
#ifndef ORTAVIN_FIGURES_CALL_FIGURE_H
#define ORTAVIN_FIGURES_CALL_FIGURE_H

#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/plot_page.h"
#include "figures/posterior_classes.h"

// One locus: after the first k replicates of each sample-locus (k = 1, 2, ...,
// index k - 1), how many are confirmed, to be typed more and failed.
struct call_locus_rounds {
    std::string name;
    std::vector<int> confirmed, pending, failed;
};

struct call_figure_data {
    std::vector<call_locus_rounds> loci;
    std::vector<double> posteriors; // of the confirmed genotypes; none without R1 and R2
    double width_cm = DEFAULT_FIGURE_WIDTH_CM;
};

// The page: a panel per locus and one of the posteriors, three across.
page_layout call_figure_layout(const call_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_call_figure(const std::string &path, const call_figure_data &figure, std::string &bytes);

#endif
