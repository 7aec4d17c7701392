// The posterior draws and assurances of engine/plans/plan_certainty.h.
#include "engine/plans/plan_certainty.h"

#include <boost/random/beta_distribution.hpp>

#include <cmath>
#include <cstddef>
#include <random>

#include "model/model_workspace.h"
#include "model/replicate_class_counts.h"

namespace {

// The reliability of one half from its classes: the sum over them of the
// reliable sequences times unmarked^(depth - marked) * marked^marked, the
// powers by repeated multiplication.
double drawn_reliability(const class_counts &counts, std::int32_t ns, double unmarked, double marked)
{
    // The tables hold powers 0 to ns, so ns must not exceed CLASS_COUNTS_MAX_NS; entries past ns
    // stay unset, so no class may be deeper than ns.
    double unmarked_powers[CLASS_COUNTS_MAX_NS + 1];
    double marked_powers[CLASS_COUNTS_MAX_NS + 1];
    unmarked_powers[0] = marked_powers[0] = 1;
    for (std::int32_t e = 1; e <= ns; e++) {
        unmarked_powers[e] = unmarked_powers[e - 1] * unmarked;
        marked_powers[e] = marked_powers[e - 1] * marked;
    }
    double reliability = 0;
    for (std::int32_t c = 0; c < counts.class_total; c++) {
        const sequence_class &group = counts.classes[c];
        // A class of 2 reliable sequences at depth 3 with 1 marked, at unmarked 0.1 and marked
        // 0.8, adds 2 * 0.1^2 * 0.8 = 0.016.
        if (group.reliable_sequences != 0)
            reliability += double(group.reliable_sequences) *
                           (unmarked_powers[group.depth - group.marked] * marked_powers[group.marked]);
    }
    return reliability;
}

} // namespace

// Beta(8, 2) with 10 more becomes Beta(16, 4): the mean stays 0.8 while a + b doubles.
beta_posterior with_more_replicates(const beta_posterior &posterior, double more)
{
    const double total = posterior.a + posterior.b;
    return {posterior.a + more * (posterior.a / total), posterior.b + more * (posterior.b / total)};
}

void draw_locus_posteriors(const locus_values &locus, const more_typing &more, std::uint64_t seed, std::size_t i,
                           posterior_draws &draws)
{
    std::seed_seq seeds = {std::uint64_t(seed), std::uint64_t(i)};
    std::mt19937_64 generator(seeds);
    const beta_posterior p1 = with_more_replicates(locus.r1_posterior, more.r1);
    const beta_posterior p2 = with_more_replicates(locus.r2_posterior, more.r2);
    boost::random::beta_distribution<double> r1(p1.a, p1.b), r2(p2.a, p2.b);
    draws.r1[i].resize(std::size_t(draws.draws));
    draws.r2[i].resize(std::size_t(draws.draws));
    // R1 and R2 take turns on one generator, so swapping them changes the figures.
    for (std::size_t d = 0; d < std::size_t(draws.draws); d++) {
        draws.r1[i][d] = r1(generator);
        draws.r2[i][d] = r2(generator);
    }
}

posterior_draws draw_posteriors(const std::vector<locus_values> &loci, const std::vector<more_typing> &more,
                                std::int32_t draws, std::uint64_t seed)
{
    posterior_draws out;
    out.draws = draws;
    out.r1.resize(loci.size());
    out.r2.resize(loci.size());
    // A non-empty more is indexed by locus, so it needs an entry for each.
    for (std::size_t i = 0; i < loci.size(); i++)
        draw_locus_posteriors(loci[i], more.empty() ? more_typing{} : more[i], seed, i, out);
    return out;
}

bool drawn_log_reliabilities(model_workspace &workspace, const locus_values &locus, const posterior_draws &draws,
                             std::size_t i, std::int32_t ms, std::int32_t ns, std::vector<double> &logs)
{
    // Both pointers are used together below, so fetching the homozygote counts must leave the
    // heterozygote counts in place.
    const class_counts *het = heterozygote_class_counts(workspace, {ms, ns});
    const class_counts *hom = homozygote_class_counts(workspace, {ms, ns});
    if (het == nullptr || hom == nullptr)
        return false;
    const double h = locus.heterozygosity;
    logs.resize(std::size_t(draws.draws));
    for (std::size_t d = 0; d < logs.size(); d++) {
        const double r1 = draws.r1[i][d], r2 = draws.r2[i][d];
        // In the heterozygote half a marked replicate shows both alleles and the rest is halved:
        // r1 = 0.8 gives 0.1 unmarked. In the homozygote half marked means a false allele, at 1 -
        // r2. A reliability of zero gives minus infinity, which no other locus can make up in the
        // sum.
        logs[d] = std::log(h * drawn_reliability(*het, ns, (1 - r1) * 0.5, r1) +
                           (1 - h) * drawn_reliability(*hom, ns, r2, 1 - r2));
    }
    return true;
}

plan_certainty certainty_of_sums(const std::vector<double> &sums, double level)
{
    const double log_level = std::log(level);
    std::int64_t reached = 0;
    for (double sum : sums)
        reached += sum >= log_level ? 1 : 0;
    plan_certainty certainty;
    certainty.draws = std::int32_t(sums.size());
    // Without draws the default zeros are returned, before the divisions by the count.
    if (sums.empty())
        return certainty;
    certainty.probability = double(reached) / double(sums.size());
    // 3600 of 4000 draws give 0.9 and an error of sqrt(0.09 / 4000), about 0.0047; it is zero when
    // all or none reach the level.
    certainty.standard_error =
        std::sqrt(certainty.probability * (1 - certainty.probability) / double(sums.size()));
    return certainty;
}

// plan needs one option per locus, in the order of loci and draws. certainty is written only on
// success.
bool plan_certainty_over(model_workspace &workspace, const std::vector<locus_values> &loci,
                         const std::vector<locus_option> &plan, const posterior_draws &draws, double level,
                         plan_certainty &certainty)
{
    std::vector<double> sums(std::size_t(draws.draws), 0.0), logs;
    for (std::size_t i = 0; i < loci.size(); i++) {
        if (!drawn_log_reliabilities(workspace, loci[i], draws, i, plan[i].ms, plan[i].ns, logs))
            return false;
        for (std::size_t d = 0; d < sums.size(); d++)
            sums[d] += logs[d];
    }
    certainty = certainty_of_sums(sums, level);
    return true;
}
