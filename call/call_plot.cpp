// The call's figure is drawn by figures/call_figure.h: each locus's
// sample-loci as the rule calls them on their first k replicates, for every k
// up to the most any has.
#include "call/call_plot.h"

#include <algorithm>

#include "figures/call_figure.h"

std::string render_call_plot(const std::string &path, const call_options &options, const call_summary &summary,
                             std::string &bytes)
{
    const study_typing &study = summary.study;
    std::size_t most = 1;
    for (const typed_sample_locus &pair : study.pairs)
        most = std::max(most, pair.replicates.size());
    call_figure_data figure;
    figure.width_cm = options.plot_width_cm;
    for (const std::string &locus : study.loci)
        figure.loci.push_back({locus, std::vector<int>(most, 0), std::vector<int>(most, 0), std::vector<int>(most, 0)});
    for (std::size_t p = 0; p < study.pairs.size(); p++) {
        const typed_sample_locus &pair = study.pairs[p];
        const locus_setting &setting = summary.settings[pair.locus];
        call_locus_rounds &rounds = figure.loci[pair.locus];
        std::vector<std::vector<int>> first;
        for (std::size_t k = 0; k < most; k++) {
            if (k < pair.replicates.size())
                first.push_back(pair.replicates[k]);
            const call_status status = call_replicates({setting.ms, setting.ns}, first).status;
            (status == call_status::confirmed ? rounds.confirmed
             : status == call_status::failed  ? rounds.failed
                                              : rounds.pending)[k]++;
        }
        if (summary.calls.pairs[p].posterior)
            figure.posteriors.push_back(*summary.calls.pairs[p].posterior);
    }
    return render_call_figure(path, figure, bytes);
}
