// The figure of a plan: the cost of the cheapest plan against the level, from
// 0.9 to 0.999, and the distribution of the loci the plan calls wrongly.
#ifndef ORTAVIN_PLAN_PLAN_PLOT_H
#define ORTAVIN_PLAN_PLAN_PLOT_H

#include <string>

#include "plan/plan_options.h"
#include "engine/plans/study_summary.h"

// Draws the figure of a plan into bytes, in the format that path names; the
// cost curve of engine/plans/cost_curve.h, the cost of the study at each level a plan reaches, the plan marked where one
// reaches the level (else the most reliable plan's wrong loci are drawn). ""
// when drawn, otherwise the reason.
std::string render_plan_plot(const std::string &path, const plan_options &options, const study_summary &summary,
                             std::string &bytes);

#endif
