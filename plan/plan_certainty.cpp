// The Monte Carlo of plan/plan_certainty.h.
#include "plan/plan_certainty.h"

#include <cmath>
#include <cstddef>
#include <random>

namespace {

// The Jeffreys posterior of a count with extra replicates in the shares seen.
struct beta_parameters {
    double a, b;
};

beta_parameters jeffreys_posterior(const pilot_count &count, std::int64_t extra)
{
    const double n = double(count.replicates);
    const double x = double(count.successes);
    const double share = n > 0 ? x / n : 0.5;
    const double more = double(extra);
    return {x + more * share + 0.5, (n - x) + more * (1 - share) + 0.5};
}

double beta_variate(std::mt19937_64 &generator, const beta_parameters &beta)
{
    std::gamma_distribution<double> first(beta.a, 1.0), second(beta.b, 1.0);
    const double g1 = first(generator);
    const double g2 = second(generator);
    return g1 / (g1 + g2);
}

} // namespace

std::optional<plan_certainty> plan_reaches_level(const std::vector<locus_values> &loci,
                                                 const std::vector<locus_option> &plan, double level,
                                                 std::int64_t extra)
{
    std::vector<beta_parameters> r1(loci.size()), r2(loci.size());
    for (std::size_t i = 0; i < loci.size(); i++) {
        r1[i] = jeffreys_posterior(loci[i].r1_count, extra);
        r2[i] = jeffreys_posterior(loci[i].r2_count, extra);
    }
    std::mt19937_64 generator(CERTAINTY_SEED);
    std::int32_t reached = 0;
    for (std::int32_t draw = 0; draw < CERTAINTY_DRAWS; draw++) {
        double product = 1;
        for (std::size_t i = 0; i < loci.size(); i++) {
            const double r1_drawn = beta_variate(generator, r1[i]);
            const double r2_drawn = beta_variate(generator, r2[i]);
            std::optional<enumeration_sums> sums = searched_sums(plan[i].ms, plan[i].ns, r1_drawn, r2_drawn);
            if (!sums)
                return std::nullopt;
            product = product * locus_option_of(loci[i], plan[i].ms, plan[i].ns, *sums).p_correct;
        }
        if (product >= level)
            reached++;
    }
    plan_certainty certainty;
    certainty.draws = CERTAINTY_DRAWS;
    certainty.probability = double(reached) / double(CERTAINTY_DRAWS);
    certainty.standard_error =
        std::sqrt(certainty.probability * (1 - certainty.probability) / double(CERTAINTY_DRAWS));
    return certainty;
}

std::optional<std::int64_t> more_replicates_for(const std::vector<locus_values> &loci,
                                                const std::vector<locus_option> &plan, double level, double wanted)
{
    auto reaches = [&](std::int64_t extra) -> std::optional<bool> {
        std::optional<plan_certainty> certainty = plan_reaches_level(loci, plan, level, extra);
        if (!certainty)
            return std::nullopt;
        return certainty->probability >= wanted;
    };
    std::optional<bool> now = reaches(0);
    if (!now)
        return std::nullopt;
    if (*now)
        return 0;
    std::int64_t below = 0, above = 1;
    for (;;) {
        std::optional<bool> enough = reaches(above);
        if (!enough)
            return std::nullopt;
        if (*enough)
            break;
        below = above;
        if (above >= MOST_MORE_REPLICATES)
            return -1;
        above *= 2;
    }
    while (above - below > 1) {
        const std::int64_t middle = below + (above - below) / 2;
        std::optional<bool> enough = reaches(middle);
        if (!enough)
            return std::nullopt;
        (*enough ? above : below) = middle;
    }
    return above;
}
