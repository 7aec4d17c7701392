/*
 * Turns pairwise comparisons into individuals in one pass over the pairs followed by grouping. The
 * pass hands on each pair, fills the histogram and collects links and near pairs; ghosts are
 * settled last, because they depend on the finished likelihood grouping.
 */
#include "engine/matches/sample_matching.h"

#include <cmath>

bool enough_loci_compared(int compared, std::size_t loci)
{
    // Doubling avoids the rounding of a halved odd number: of 9 loci, 5 are enough (10 >= 9) and 4
    // are not (8 < 9).
    return compared > 0 && 2 * std::size_t(compared) >= loci;
}

match_summary match_samples(const typed_samples &samples, const match_model &model, const match_request &request,
                            const std::function<void(const sample_pair &)> &each_pair)
{
    match_summary summary;
    const std::size_t loci = samples.loci.size();
    for (const std::vector<locus_genotype> &sample : samples.genotypes)
        summary.loci_typed.push_back(typed_loci(sample));
    summary.mismatch_histogram.assign(loci + 1, 0);
    // Pairs carry log10 ratios, so the limits are converted too: the default 1e5 becomes 5 and 10
    // becomes 1.
    const double threshold = std::log10(request.lr), sibling_threshold = std::log10(request.sibling_lr);
    std::vector<sample_link> lr_links, count_links;
    std::vector<sample_pair> near_pairs; // ghosts, unless the grouping joins them
    each_sample_pair(samples, model, [&](const sample_pair &pair) {
        each_pair(pair);
        // A pair with no shared locus has 0 mismatches and would otherwise be counted as a perfect
        // match.
        if (pair.compared == 0)
            return;
        summary.mismatch_histogram[std::size_t(pair.mismatches)]++;
        if (pair.log10_lr >= threshold && pair.log10_lr_sibling >= sibling_threshold)
            lr_links.push_back({pair.first, pair.second, pair.log10_lr});
        if (!enough_loci_compared(pair.compared, loci))
            return;
        // Grouping ranks greater strength first, so the count is negated: 0 mismatches outrank 2,
        // held as -2.
        if (pair.mismatches <= request.max_mismatch)
            count_links.push_back({pair.first, pair.second, -double(pair.mismatches)});
        if (pair.mismatches >= 1 && pair.mismatches <= 2)
            near_pairs.push_back(pair);
    });
    summary.by_lr = group_samples(samples.samples.size(), lr_links);
    summary.counted = request.max_mismatch >= 0;
    if (summary.counted)
        summary.by_mismatches = group_samples(samples.samples.size(), count_links);
    // Two samples without a direct link may still be joined through a third, so near pairs are
    // tested against the groups, not the links.
    for (const sample_pair &pair : near_pairs)
        if (summary.by_lr.individual[pair.first] != summary.by_lr.individual[pair.second])
            summary.ghosts.push_back({pair, mismatching_loci(samples, pair.first, pair.second)});
    return summary;
}
