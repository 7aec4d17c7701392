// The plan's figure is drawn by figures/plan_figure.h; this is the one place
// the planner calls the figures library.
#include "plan/plan_plot.h"

#include <cmath>

#include "console/progress_line.h"
#include "figures/plan_figure.h"

std::string render_plan_plot(const std::string &path, const plan_options &options, const study_summary &summary,
                             std::string &bytes)
{
    const double study = double(options.samples) * options.cost_per_pcr;
    plan_figure_data figure;
    figure.loci = summary.loci.size();
    figure.level = options.level;
    figure.planned = summary.plan.reached;
    figure.cost = summary.plan.reached ? summary.plan.pcrs_per_sample * study : 0;
    figure.wrong_loci = summary.wrong_loci;
    figure.width_cm = options.plot_width_cm;
    progress_start(PLOT_LEVELS, "levels of the figure");
    for (int i = 0; i < PLOT_LEVELS; i++) {
        const double level = 1 - std::pow(10.0, -1 - 2.0 * i / (PLOT_LEVELS - 1));
        const study_plan plan = cheapest_plan(summary.curve_options, level);
        if (plan.reached)
            figure.costs.push_back({level, plan.pcrs_per_sample * study});
        progress_row_done();
    }
    progress_end();
    return render_plan_figure(path, figure, bytes);
}
