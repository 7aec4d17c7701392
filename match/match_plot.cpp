// The one place the matcher calls the figures library.
#include "match/match_plot.h"

#include "figures/match_figure.h"

// Copies a run's findings into the plain values of a figure, and has the figures library draw
// them. The copying stands apart from the drawing because run_match also hands the same values to
// its watcher.
match_figure_data match_figure_values(const match_options &options, const match_findings &findings)
{
    match_figure_data figure;
    for (const locus_power &locus : findings.loci) {
        figure.cumulative_pi.push_back(locus.cumulative_pi);
        figure.cumulative_pi_sib.push_back(locus.cumulative_pi_sib);
    }
    figure.mismatches = findings.summary.mismatch_histogram;
    // loci_typed has one entry per sample, so its length is their number.
    figure.samples = findings.summary.loci_typed.size();
    figure.width_cm = options.plot_width_cm;
    return figure;
}

std::string render_match_plot(const std::string &path, const match_options &options, const match_findings &findings,
                              std::string &bytes)
{
    return render_match_figure(path, match_figure_values(options, findings), bytes);
}
