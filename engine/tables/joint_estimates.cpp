#include "engine/tables/joint_estimates.h"

#include <algorithm>

#include "stats/normal_quantile.h"

namespace {

// The index of a tally allele at its locus, given it one when it is new there.
int allele_index(pilot_loci &out, std::size_t locus, name_id allele)
{
    std::vector<name_id> &alleles = out.alleles[locus];
    const auto at = std::find(alleles.begin(), alleles.end(), allele);
    if (at != alleles.end())
        return int(at - alleles.begin());
    alleles.push_back(allele);
    return int(alleles.size()) - 1;
}

joint_rate rate_of(const std::vector<locus_replicates> &loci, const fit_result &fit, const fit_settings &settings,
                   held_rate rate, double successes, double replicates, double z)
{
    joint_rate r;
    r.successes = successes;
    r.replicates = replicates;
    r.has_estimate = replicates > 0;
    if (r.has_estimate)
        r.value = profile_rate(loci, fit, settings, rate, z);
    return r;
}

// The group's estimates; its expected counts those of each locus's fitted
// sample-loci scaled to all of the locus's (scales, one per locus of fit).
joint_group group_of(const std::string &name, const std::vector<locus_replicates> &loci, const fit_result &fit,
                     const std::vector<double> &scales, const fit_settings &settings, double z)
{
    joint_group g;
    g.name = name;
    double both = 0, one = 0, alone = 0, false_allele = 0;
    for (std::size_t l = 0; l < fit.expected.size(); ++l) {
        const locus_expectations &e = fit.expected[l];
        const double scale = scales[l];
        both += scale * e.both_shown;
        one += scale * e.one_shown;
        alone += scale * e.allele_alone;
        false_allele += scale * e.false_allele;
        g.heterozygous += scale * e.heterozygous;
        g.homozygous += scale * e.homozygous;
    }
    g.r1 = rate_of(loci, fit, settings, held_rate::r1, both, both + one, z);
    g.r2 = rate_of(loci, fit, settings, held_rate::r2, alone, alone + false_allele, z);
    return g;
}

} // namespace

pilot_loci pilot_loci_of(const replicate_tally &tally, bool with_reference)
{
    pilot_loci out;
    out.with_reference = with_reference;
    std::vector<std::uint32_t> position(tally.loci.names.size(), NO_NAME);
    for (std::size_t p = 0; p < tally.pairs.size(); ++p) {
        const pair_tally &pair = tally.pairs[p];
        if (position[pair.locus] == NO_NAME) {
            position[pair.locus] = std::uint32_t(out.names.size());
            out.names.push_back(tally.loci.names[pair.locus]);
            out.every_pair.emplace_back();
            out.alleles.emplace_back();
        }
        const std::size_t l = position[pair.locus];
        out.every_pair[l].push_back(p);
        // Every allele indexed, of the sample-loci fitted or not.
        for (std::uint32_t at = pair.patterns; at != NO_NAME; at = tally.patterns[at].next)
            for (name_id allele : {tally.patterns[at].first, tally.patterns[at].second, tally.patterns[at].third})
                if (allele != NO_NAME)
                    allele_index(out, l, allele);
        const auto reference = with_reference ? tally.reference.find(pair_key(pair.sample, pair.locus))
                                              : tally.reference.end();
        if (reference != tally.reference.end())
            for (name_id allele : {reference->second.first, reference->second.second})
                if (allele != NO_NAME)
                    allele_index(out, l, allele);
    }
    std::size_t largest = 0;
    for (const std::vector<std::size_t> &pairs : out.every_pair) {
        out.sample_loci.push_back(pairs.size());
        largest = std::max(largest, pairs.size());
    }
    const std::size_t kept = std::max(FITTED_PER_LOCUS_AT_LEAST, FITTED_SAMPLE_LOCI / std::max<std::size_t>(1, out.names.size()));
    out.stride = largest > kept ? (largest + kept - 1) / kept : 1;
    for (std::size_t l = 0; l < out.names.size(); ++l) {
        std::vector<std::size_t> fitted;
        for (std::size_t i = 0; i < out.every_pair[l].size(); i += out.stride)
            fitted.push_back(out.every_pair[l][i]);
        out.loci.push_back(locus_of_pairs(tally, out, l, fitted));
        out.pairs.push_back(std::move(fitted));
    }
    return out;
}

locus_replicates locus_of_pairs(const replicate_tally &tally, const pilot_loci &loci, std::size_t l,
                                const std::vector<std::size_t> &pairs)
{
    const std::vector<name_id> &alleles = loci.alleles[l];
    const auto index = [&](name_id allele) {
        return int(std::find(alleles.begin(), alleles.end(), allele) - alleles.begin());
    };
    locus_replicates locus;
    locus.allele_count = int(alleles.size());
    for (std::size_t p : pairs) {
        const pair_tally &pair = tally.pairs[p];
        std::vector<replicate_pattern> patterns;
        for (std::uint32_t at = pair.patterns; at != NO_NAME; at = tally.patterns[at].next) {
            const allele_pattern &pattern = tally.patterns[at];
            std::vector<int> shown{index(pattern.first)};
            for (name_id more : {pattern.second, pattern.third})
                if (more != NO_NAME)
                    shown.push_back(index(more));
            std::sort(shown.begin(), shown.end());
            patterns.push_back({shown, double(pattern.replicates)});
        }
        known_genotype known;
        const auto reference = loci.with_reference ? tally.reference.find(pair_key(pair.sample, pair.locus))
                                                   : tally.reference.end();
        if (reference != tally.reference.end()) {
            const reference_entry &entry = reference->second;
            const int a = index(entry.first);
            const int b = entry.second == NO_NAME ? a : index(entry.second);
            known = {std::min(a, b), std::max(a, b)};
        }
        locus.sample_loci.push_back(classify_genotypes(std::move(patterns)));
        locus.known.push_back(known);
    }
    return locus;
}

void visit_whole_loci(const replicate_tally &tally, const pilot_loci &loci,
                      const std::function<void(std::size_t l, const locus_replicates &locus,
                                               const std::vector<std::size_t> &pairs)> &visit)
{
    for (std::size_t l = 0; l < loci.loci.size(); ++l) {
        if (loci.stride == 1)
            visit(l, loci.loci[l], loci.pairs[l]);
        else
            visit(l, locus_of_pairs(tally, loci, l, loci.every_pair[l]), loci.every_pair[l]);
    }
}

joint_estimates estimate_jointly(const pilot_loci &loci, double confidence, const std::function<void()> &locus_done)
{
    joint_estimates estimates;
    // The normal quantile of the level, as the calculator's limits have it.
    const double z = normal_quantile_at_level<double>(confidence);
    const fit_parameters start = starting_parameters(loci.loci);
    fit_settings own;
    own.shared_inbreeding = true;
    estimates.per_locus = fit_rates(loci.loci, start, own);

    fit_settings pooled;
    pooled.shared_rates = true;
    pooled.shared_inbreeding = true;
    const fit_result all = fit_rates(loci.loci, estimates.per_locus.parameters, pooled);
    std::vector<double> scales;
    for (std::size_t l = 0; l < loci.loci.size(); ++l)
        scales.push_back(double(loci.sample_loci[l]) / double(std::max<std::size_t>(1, loci.loci[l].sample_loci.size())));
    estimates.all = group_of("all", loci.loci, all, scales, pooled, z);

    fit_settings one_locus;
    one_locus.hold_inbreeding = true;
    for (std::size_t l = 0; l < loci.loci.size(); ++l) {
        const std::vector<locus_replicates> alone{loci.loci[l]};
        fit_result fit;
        fit.parameters.loci = {estimates.per_locus.parameters.loci[l]};
        fit.expected = {estimates.per_locus.expected[l]};
        fit.log_likelihood = fit.expected[0].log_likelihood;
        fit.objective = fit.log_likelihood + prior_log(fit.parameters);
        estimates.loci.push_back(group_of(loci.names[l], alone, fit, {scales[l]}, one_locus, z));
        if (locus_done)
            locus_done();
    }
    return estimates;
}
