// Where the panels of each figure lie on its page, as parts of the page: 0 at
// the left and at the bottom, 1 at the right and at the top.
#ifndef ORTAVIN_FIGURES_FIGURE_LAYOUT_H
#define ORTAVIN_FIGURES_FIGURE_LAYOUT_H

struct panel_box {
    double left, right, bottom, top;
};

// Heterozygote, homozygote, cheapest approach.
const panel_box SCAN_PANELS[3] = {
    {0.055, 0.255, 0.16, 0.83}, {0.385, 0.585, 0.16, 0.83}, {0.715, 0.915, 0.16, 0.83}};

const panel_box APPROACH_PANEL = {0.09, 0.80, 0.11, 0.80};

// R1 thresholds, R2 thresholds.
const panel_box THRESHOLD_PANELS[2] = {{0.07, 0.42, 0.12, 0.81}, {0.50, 0.85, 0.12, 0.81}};

// A colour bar stands to the right of its panel, as tall as the panel; its gap
// from the panel and its width as parts of the panel's width.
const double BAR_GAP = 0.04;
const double BAR_WIDTH = 0.07;

#endif
