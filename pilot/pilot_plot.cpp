// The pilot's figure is drawn by figures/pilot_figure.h; this is the one place
// the pilot draws (pilot/pilot_options.cpp checks a --plot name).
#include "pilot/pilot_plot.h"

#include <cmath>
#include <optional>

#include "figures/pilot_figure.h"

namespace {

// The mark of one panel: the estimate and its limit. An estimate without a
// limit that is a number (too few replicates for an approximate method) is
// still shown, as a point whose bar goes nowhere.
std::optional<reliability_estimate> mark_of(const estimated_reliability &estimate)
{
    if (!estimate.has_estimate)
        return std::nullopt;
    if (!estimate.has_limit || std::isnan(estimate.limit))
        return reliability_estimate{estimate.estimate, estimate.estimate};
    return reliability_estimate{estimate.estimate, estimate.limit};
}

} // namespace

std::string render_pilot_plot(const std::string &path, const pilot_options &options, const pilot_summary &summary,
                              std::string &bytes)
{
    pilot_figure_data figure = {limit_method_title(options.method), options.confidence, {}};
    for (const locus_result &locus : summary.loci)
        figure.loci.push_back({locus.counts.name, mark_of(locus.r1), mark_of(locus.r2)});
    return render_pilot_figure(path, figure, bytes);
}
