// The pilot's figure is drawn by figures/pilot_figure.h; this is the one place
// the pilot draws (pilot/pilot_options.cpp checks a --plot name).
#include "pilot/pilot_plot.h"

#include <cmath>
#include <optional>

#include "figures/pilot_figure.h"

namespace {

// The mark of one panel: the estimate, its limit and its replicates. An
// estimate without a limit that is a number (too few replicates for an
// approximate method) is still shown, as a point without a bar.
std::optional<reliability_estimate> mark_of(const estimated_reliability &estimate, const success_count &count)
{
    if (!estimate.has_estimate)
        return std::nullopt;
    if (!estimate.has_limit || std::isnan(estimate.limit))
        return reliability_estimate{estimate.estimate, std::nullopt, count.replicates};
    return reliability_estimate{estimate.estimate, estimate.limit, count.replicates};
}

pilot_locus row_of(const std::string &name, const locus_result &result)
{
    return {name, mark_of(result.r1, result.counts.r1), mark_of(result.r2, result.counts.r2)};
}

} // namespace

std::string render_pilot_plot(const std::string &path, const pilot_options &options, const pilot_summary &summary,
                              std::string &bytes)
{
    // The joint fit's limits are the profile likelihood's, whatever --method says.
    const std::string method = summary.source == estimate_source::likelihood ? "profile likelihood"
                                                                              : interval_method_of(options.method).title;
    pilot_figure_data figure = {method, options.confidence, row_of("all loci", summary.all), {}};
    figure.width_cm = options.plot_width_cm;
    for (const locus_result &locus : summary.loci)
        figure.loci.push_back(row_of(locus.counts.name, locus));
    return render_pilot_figure(path, figure, bytes);
}
