/*
 * Prepares what each locus and genotype contributes to a match, then compares samples pair by
 * pair. The model must be built from the same samples it is later used with, since its loci and
 * beliefs are looked up by the same indexes. Beliefs are worked out once per genotype and reused
 * in every pair that sample enters.
 */
#include "engine/matches/sample_pairs.h"

#include <cmath>

#include "engine/matches/locus_power.h"

match_model prepare_match_model(const typed_samples &samples, const std::vector<locus_typing_errors> &rates,
                                const std::vector<std::vector<double>> &posteriors)
{
    match_model model;
    for (std::size_t l = 0; l < samples.loci.size(); l++) {
        const std::vector<std::int64_t> copies = allele_copies(samples, l);
        double total = 0;
        for (std::int64_t count : copies)
            total += double(count);
        std::vector<double> frequencies;
        frequencies.reserve(copies.size());
        // Copies of 3 and 1 give frequencies 0.75 and 0.25. A locus with no alleles never reaches
        // this division, whose total would be 0.
        for (std::int64_t count : copies)
            frequencies.push_back(double(count) / total);
        std::vector<locus_genotype> calls;
        for (const std::vector<locus_genotype> &sample : samples.genotypes)
            if (is_typed(sample[l]))
                calls.push_back(sample[l]);
        model.loci.push_back(locus_model(frequencies, rates[l], calls));
    }
    // NaN stands for a posterior that was not given. When posteriors is not empty, it must cover
    // every typed sample and locus, as it is indexed without a check.
    const double none = std::nan("");
    // Untyped cells keep a default belief; compare_samples skips those loci before reading it.
    model.beliefs.assign(samples.samples.size(), std::vector<genotype_belief>(samples.loci.size()));
    for (std::size_t s = 0; s < samples.samples.size(); s++)
        for (std::size_t l = 0; l < samples.loci.size(); l++) {
            const locus_genotype &call = samples.genotypes[s][l];
            if (is_typed(call))
                model.beliefs[s][l] = belief_of(model.loci[l], call, posteriors.empty() ? none : posteriors[s][l]);
        }
    return model;
}

sample_pair compare_samples(const typed_samples &samples, const match_model &model, std::size_t first,
                            std::size_t second)
{
    sample_pair pair;
    pair.first = first;
    pair.second = second;
    const std::vector<locus_genotype> &a = samples.genotypes[first], &b = samples.genotypes[second];
    for (std::size_t l = 0; l < a.size(); l++) {
        if (!is_typed(a[l]) || !is_typed(b[l]))
            continue;
        pair.compared++;
        // Comparing first with first and second with second is enough because each genotype keeps
        // its smaller index first. A locus counts once, whether one allele differs or both.
        pair.mismatches += a[l].first != b[l].first || a[l].second != b[l].second;
        const genotype_belief &one = model.beliefs[first][l], &other = model.beliefs[second][l];
        const double same = locus_likelihood_ratio(model.loci[l], one, other);
        pair.log10_lr += std::log10(same);
        // Both ratios share the unrelated case as denominator, so dividing cancels it and leaves
        // one individual against siblings: 100 over 4 gives 25. Adding logarithms multiplies the
        // loci's ratios without overflow over many loci.
        pair.log10_lr_sibling += std::log10(same / locus_sibling_ratio(model.loci[l], one, other, same));
    }
    return pair;
}

void each_sample_pair(const typed_samples &samples, const match_model &model,
                      const std::function<void(const sample_pair &)> &each)
{
    // Starting second after first gives each pair once and no sample with itself: 4 samples make 6
    // pairs. Each result is passed on at once, not stored, as the number grows with the square of
    // the samples.
    for (std::size_t first = 0; first < samples.samples.size(); first++)
        for (std::size_t second = first + 1; second < samples.samples.size(); second++)
            each(compare_samples(samples, model, first, second));
}

std::vector<std::size_t> mismatching_loci(const typed_samples &samples, std::size_t first, std::size_t second)
{
    std::vector<std::size_t> loci;
    const std::vector<locus_genotype> &a = samples.genotypes[first], &b = samples.genotypes[second];
    // This must stay the same test as in compare_samples, so that the list is as long as the
    // pair's mismatches.
    for (std::size_t l = 0; l < a.size(); l++)
        if (is_typed(a[l]) && is_typed(b[l]) && (a[l].first != b[l].first || a[l].second != b[l].second))
            loci.push_back(l);
    return loci;
}
