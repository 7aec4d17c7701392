// The plan's figure is drawn by figures/plan_figure.h; this is the one place
// the planner calls the figures library.
#include "plan/plan_plot.h"

#include "console/progress_line.h"
#include "engine/plans/cost_curve.h"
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
    for (const cost_point &point : cost_curve(summary, [] { progress_row_done(); }))
        figure.costs.push_back({point.level, point.pcrs_per_sample * study});
    progress_end();
    return render_plan_figure(path, figure, bytes);
}
