// The plan's figure is drawn by figures/plan_figure.h; this is the one place
// the planner calls the figures library.
#include "plan/plan_plot.h"

#include "console/progress_line.h"
#include "engine/plans/cost_curve.h"
#include "figures/plan_figure.h"

// Fills pcrs in the order of cost_curve_levels; plan_figure_values relies on that order to find
// the level of each entry by its index.
bool plan_curve(model_workspace &workspace, const std::vector<locus_values> &loci, const plan_request &request,
                std::vector<double> &pcrs)
{
    const std::vector<double> levels = cost_curve_levels();
    // The callback below reports one row per level, against the PLOT_LEVELS announced here.
    progress_start(PLOT_LEVELS, "levels of the figure");
    const bool searched = plan_pcrs_at_levels(workspace, loci, request, levels, [] { progress_row_done(); }, pcrs);
    // Called before the result is returned, so that the progress line is ended after a failed
    // search too.
    progress_end();
    return searched;
}

plan_figure_data plan_figure_values(const plan_options &options, const study_summary &summary,
                                    const std::vector<double> &curve)
{
    // Turns PCRs per sample into the study's cost: 200 samples at 2.5 per PCR give 500, so 40 PCRs
    // per sample cost 20000.
    const double study = double(options.samples) * options.cost_per_pcr;
    plan_figure_data figure;
    figure.loci = summary.loci.size();
    figure.level = options.level;
    figure.assurance = summary.request.assurance > 0 && summary.counted ? summary.request.assurance : 0;
    figure.planned = summary.plan.reached;
    figure.cost = summary.plan.reached ? summary.plan.pcrs_per_sample * study : 0;
    figure.wrong_loci = summary.wrong_loci;
    figure.width_cm = options.plot_width_cm;
    // Levels without a plan hold 0 and are skipped; i still counts them, so the later costs keep
    // their own levels.
    for (std::size_t i = 0; i < curve.size(); i++)
        if (curve[i] > 0)
            figure.costs.push_back({cost_curve_level(int(i)), curve[i] * study});
    return figure;
}

std::string render_plan_plot(const std::string &path, const plan_options &options, const study_summary &summary,
                             const std::vector<double> &curve, std::string &bytes)
{
    return render_plan_figure(path, plan_figure_values(options, summary, curve), bytes);
}
