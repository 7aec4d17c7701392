#include "engine/tables/joint_estimates.h"

#include <cstdio>

#include <algorithm>

#include "engine/row_workers.h"
#include "engine/usable_cores.h"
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

// The group's expected counts, those of each locus's fitted sample-loci
// scaled to all of the locus's (scales, one per locus of fit); its rates are
// left to profile_group_rate.
joint_group counted_group(const std::string &name, const fit_result &fit, const std::vector<double> &scales)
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
    g.r1.successes = both;
    g.r1.replicates = both + one;
    g.r2.successes = alone;
    g.r2.replicates = alone + false_allele;
    return g;
}

// The group's rate (R1 or R2) with its limit and posterior, where there is
// anything to estimate it from.
void profile_group_rate(joint_rate &r, const std::vector<locus_replicates> &loci, const fit_result &fit,
                        const fit_settings &settings, held_rate rate, double z)
{
    r.has_estimate = r.replicates > 0;
    if (r.has_estimate)
        r.value = profile_rate(loci, fit, settings, rate, z);
}

// each(l) for every locus, the loci shared out among the row workers in a
// few runs of neighbouring loci per worker, so that a table of many small
// loci pays the hand-over of a block a few times, not once per locus.
void each_locus_on_workers(std::size_t count, const std::function<void(std::size_t)> &each)
{
    const std::int64_t threads = default_threads();
    row_work work;
    work.blocks = std::min<std::int64_t>(std::int64_t(count), 4 * threads);
    work.threads = std::int32_t(std::min<std::int64_t>(threads, work.blocks));
    work.form = [&](std::int64_t block, row_work_place) {
        const std::size_t from = std::size_t(block) * count / std::size_t(work.blocks);
        const std::size_t to = std::size_t(block + 1) * count / std::size_t(work.blocks);
        for (std::size_t l = from; l < to; ++l)
            each(l);
        return true;
    };
    run_row_work(work);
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

joint_estimates estimate_jointly(const pilot_loci &loci, double confidence, const std::function<void()> &locus_done,
                                 const std::function<void(const char *stage)> &stage)
{
    joint_estimates estimates;
    // The normal quantile of the level, as the calculator's limits have it.
    const double z = normal_quantile_at_level<double>(confidence);
    const fit_parameters start = starting_parameters(loci.loci);
    // The two fits of all loci, every locus's E-step on a worker; the
    // profiles that follow, each one fit after another, on one each.
    // Each step of theirs said to stage, on the calling thread.
    const auto said_steps = [&stage](const char *what) {
        return [&stage, what, steps = 0](std::size_t count, const std::function<void(std::size_t)> &each) mutable {
            each_locus_on_workers(count, each);
            if (stage) {
                char text[80];
                std::snprintf(text, sizeof text, "%s: step %d", what, ++steps);
                stage(text);
            }
        };
    };
    fit_settings own;
    own.shared_inbreeding = true;
    own.each_locus = said_steps("fitting every locus's rates");
    estimates.per_locus = fit_rates(loci.loci, start, own);

    fit_settings pooled;
    pooled.shared_rates = true;
    pooled.shared_inbreeding = true;
    pooled.each_locus = said_steps("fitting the rates of all loci");
    const fit_result all = fit_rates(loci.loci, estimates.per_locus.parameters, pooled);
    pooled.each_locus = nullptr;
    std::vector<double> scales;
    for (std::size_t l = 0; l < loci.loci.size(); ++l)
        scales.push_back(double(loci.sample_loci[l]) / double(std::max<std::size_t>(1, loci.loci[l].sample_loci.size())));
    estimates.all = counted_group("all", all, scales);

    // Each locus's own fit, its F held at the joint fit's.
    fit_settings one_locus;
    one_locus.hold_inbreeding = true;
    std::vector<fit_result> alone_fits(loci.loci.size());
    for (std::size_t l = 0; l < loci.loci.size(); ++l) {
        fit_result &fit = alone_fits[l];
        fit.parameters.loci = {estimates.per_locus.parameters.loci[l]};
        fit.expected = {estimates.per_locus.expected[l]};
        fit.log_likelihood = fit.expected[0].log_likelihood;
        fit.objective = fit.log_likelihood + prior_log(fit.parameters);
        estimates.loci.push_back(counted_group(loci.names[l], fit, {scales[l]}));
    }

    // The profiles, each apart from the others, on the row workers: blocks
    // 0 and 1 are R1 and R2 of all loci, each further block both rates of a
    // locus. Each block writes its own group's rates alone.
    row_work work;
    work.blocks = 2 + std::int64_t(loci.loci.size());
    work.threads = std::int32_t(std::min<std::int64_t>(default_threads(), work.blocks));
    work.form = [&](std::int64_t block, row_work_place) {
        if (block < 2) {
            const held_rate rate = block == 0 ? held_rate::r1 : held_rate::r2;
            profile_group_rate(block == 0 ? estimates.all.r1 : estimates.all.r2, loci.loci, all, pooled, rate, z);
            return true;
        }
        const std::size_t l = std::size_t(block - 2);
        const std::vector<locus_replicates> alone{loci.loci[l]};
        joint_group &g = estimates.loci[l];
        profile_group_rate(g.r1, alone, alone_fits[l], one_locus, held_rate::r1, z);
        profile_group_rate(g.r2, alone, alone_fits[l], one_locus, held_rate::r2, z);
        return true;
    };
    work.take = [&](std::int64_t block, std::int32_t) {
        if (block >= 2 && locus_done)
            locus_done();
    };
    run_row_work(work);
    return estimates;
}
