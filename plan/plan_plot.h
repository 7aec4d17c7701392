// The figure of a plan: the cost of the plan against the level, from 0.9 to
// 0.999, and the distribution of the loci the plan calls wrongly.
#ifndef ORTAVIN_PLAN_PLAN_PLOT_H
#define ORTAVIN_PLAN_PLAN_PLOT_H

#include <string>
#include <vector>

#include "plan/plan_options.h"
#include "engine/plans/study_summary.h"
#include "figures/plan_figure.h"

struct model_workspace;

// The PCRs per sample of the plan made as the run makes its own (the plan
// sure enough with the assurance, else the cheapest, uniform with
// --uniform) at each level of the curve (engine/plans/cost_curve.h), 0 where none is found, so that the
// plan marked lies on the curve; a progress line at a terminal. False when
// memory lacks.
bool plan_curve(model_workspace &workspace, const std::vector<locus_values> &loci, const plan_request &request,
                std::vector<double> &pcrs);

// What the figure of a plan shows: the cost of the study at each level of
// curve a plan reaches, the plan's own level and cost where one reaches it,
// and the distribution of its loci called wrongly.
plan_figure_data plan_figure_values(const plan_options &options, const study_summary &summary,
                                    const std::vector<double> &curve);

// Draws the figure of a plan into bytes, in the format that path names: the
// cost of the study at each level of curve a plan reaches, the plan marked
// where one reaches the level (else the most reliable plan's wrong loci are
// drawn). "" when drawn, otherwise the reason.
std::string render_plan_plot(const std::string &path, const plan_options &options, const study_summary &summary,
                             const std::vector<double> &curve, std::string &bytes);

#endif
