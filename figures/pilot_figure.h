// The figure of a pilot study: for every locus, the estimates of R1 and R2 and
// the lower limits of their one-sided confidence intervals.
#ifndef ORTAVIN_FIGURES_PILOT_FIGURE_H
#define ORTAVIN_FIGURES_PILOT_FIGURE_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/plot_page.h"

// An estimated reliability and the lower limit of its confidence interval.
struct reliability_estimate {
    double estimate;
    double lower_limit;
};

// One locus; either estimate may be missing (no heterozygote or no homozygote typed).
struct pilot_locus {
    std::string name;
    std::optional<reliability_estimate> r1, r2;
};

struct pilot_figure_data {
    std::string method; // of the lower limits, as the title names it ("Clopper-Pearson")
    double confidence;
    std::vector<pilot_locus> loci; // top to bottom
};

// 1400 pixels wide, and tall enough for a row of text per locus between the
// titles and axis labels.
const int PILOT_ROW_PIXELS = 24;
const int PILOT_FRAME_PIXELS = 250;
inline page_size pilot_figure_size(std::size_t loci)
{
    std::size_t rows_height = PILOT_ROW_PIXELS * loci;
    return {1400, rows_height < 500 ? 750 : PILOT_FRAME_PIXELS + int(rows_height)};
}

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_pilot_figure(const std::string &path, const pilot_figure_data &figure, std::string &bytes);

#endif
