// The one place the matcher calls the figures library.
#include "match/match_plot.h"

#include "figures/match_figure.h"

std::string render_match_plot(const std::string &path, const match_options &options, const match_findings &findings,
                              std::string &bytes)
{
    match_figure_data figure;
    for (const locus_power &locus : findings.loci) {
        figure.cumulative_pi.push_back(locus.cumulative_pi);
        figure.cumulative_pi_sib.push_back(locus.cumulative_pi_sib);
    }
    figure.mismatches = findings.summary.mismatch_histogram;
    figure.samples = findings.summary.loci_typed.size();
    figure.width_cm = options.plot_width_cm;
    return render_match_figure(path, figure, bytes);
}
