// The call's figure is drawn by figures/call_figure.h, of the calls on each
// number of replicates (engine/calls/call_rounds.h) and the posteriors of the
// confirmed genotypes.
#include "call/call_plot.h"

#include "engine/calls/call_rounds.h"
#include "figures/call_figure.h"

call_figure_data call_figure_values(const call_options &options, const call_summary &summary)
{
    call_figure_data figure;
    figure.width_cm = options.plot_width_cm;
    for (const locus_call_rounds &locus : calls_by_replicates(summary.study, summary.settings))
        figure.loci.push_back({locus.name, locus.confirmed, locus.pending, locus.failed});
    for (const sample_locus_result &result : summary.calls.pairs)
        if (result.posterior)
            figure.posteriors.push_back(*result.posterior);
    return figure;
}

std::string render_call_plot(const std::string &path, const call_options &options, const call_summary &summary,
                             std::string &bytes)
{
    return render_call_figure(path, call_figure_values(options, summary), bytes);
}
