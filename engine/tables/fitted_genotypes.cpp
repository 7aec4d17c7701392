/*
 * Turns a joint fit's parameters into one genotype per sample-locus, which a table then prefers to
 * the replicates' consensus. summary_fitted_genotypes decides whether there is a fit to use and
 * has fitted_genotypes weigh the loci; table_genotype looks a pair up by its index in the result.
 * That vector must therefore be empty or come from the same tally, in its pair order.
 */
#include "engine/tables/fitted_genotypes.h"

#include "engine/tables/pilot_summary.h"
#include "model/likeliest_genotype.h"

std::vector<fitted_genotype> fitted_genotypes(const replicate_tally &tally, const pilot_loci &loci,
                                              const fit_parameters &parameters)
{
    std::vector<fitted_genotype> genotypes(tally.pairs.size());
    visit_whole_loci(tally, loci, [&](std::size_t l, const locus_replicates &locus, const std::vector<std::size_t> &pairs) {
        const std::vector<name_id> &alleles = loci.alleles[l];
        const locus_parameters &fitted = parameters.loci[l];
        const std::vector<std::vector<double>> bases = rate_free_class_logs(locus, fitted);
        const rate_logs rates = rate_logs_of(fitted.rates);
        std::vector<double> weights;
        for (std::size_t s = 0; s < locus.sample_loci.size(); ++s) {
            // A sample-locus with a known genotype or without patterns keeps its default entry,
            // estimated false, which sends table_genotype to call_sample_locus.
            if (locus.known[s].first >= 0 || locus.sample_loci[s].patterns.empty())
                continue;
            weigh_at_rates(locus.sample_loci[s], bases[s], rates, weights);
            const likeliest_genotype best = likeliest_genotype_of(locus.sample_loci[s], fitted, weights);
            if (best.first < 0)
                continue;
            // s counts within the locus and pairs[s] within the whole tally; likewise best holds
            // the locus's own allele indices, which alleles turns back into name_ids.
            fitted_genotype &g = genotypes[pairs[s]];
            g.estimated = true;
            g.first = alleles[std::size_t(best.first)];
            g.second = best.second == best.first ? NO_NAME : alleles[std::size_t(best.second)];
            g.probability = best.probability;
        }
    });
    return genotypes;
}

sample_locus_call table_genotype(const replicate_tally &tally, std::size_t p, bool with_reference,
                                 const std::vector<fitted_genotype> &fitted, bool &has_probability,
                                 double &probability)
{
    const pair_tally &pair = tally.pairs[p];
    // The size test comes first so that an empty vector is not indexed; probability is written
    // only when this is true.
    has_probability = p < fitted.size() && fitted[p].estimated;
    if (!has_probability)
        return call_sample_locus(tally, pair, with_reference);
    called_genotype genotype;
    genotype.source = genotype_source::likelihood;
    genotype.first = fitted[p].first;
    genotype.second = fitted[p].second;
    probability = fitted[p].probability;
    return compare_with_genotype(tally, pair, genotype);
}

std::vector<fitted_genotype> summary_fitted_genotypes(const replicate_tally &tally, const pilot_summary &summary)
{
    if (summary.source != estimate_source::likelihood)
        return {};
    return fitted_genotypes(tally, summary.fitted_loci, summary.fitted);
}
