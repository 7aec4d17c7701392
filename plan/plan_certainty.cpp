// The Monte Carlo of plan/plan_certainty.h.
#include "plan/plan_certainty.h"

#include <cmath>
#include <cstddef>
#include <random>

#include "model/model_workspace.h"
#include "model/replicate_class_counts.h"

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

// The beta variates of one posterior: its two gamma distributions, kept from
// draw to draw (each keeps the second normal variate of the pair it forms).
struct beta_variates {
    std::gamma_distribution<double> first, second;
    explicit beta_variates(const beta_parameters &beta) : first(beta.a, 1.0), second(beta.b, 1.0) {}
};

double beta_variate(std::mt19937_64 &generator, beta_variates &beta)
{
    const double g1 = beta.first(generator);
    const double g2 = beta.second(generator);
    return g1 / (g1 + g2);
}

// The stopping classes of one locus's (ms, ns), kept for every draw.
struct locus_classes {
    const class_counts *heterozygote;
    const class_counts *homozygote;
};

// The reliability of one half from its classes: the sum over them of the
// reliable sequences times unmarked^(depth - marked) * marked^marked, the
// powers by repeated multiplication. A draw needs no more than the value
// within rounding, and this is what makes ten thousand draws of many loci
// quick.
double drawn_reliability(const class_counts &counts, std::int32_t ns, double unmarked, double marked)
{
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
        if (group.reliable_sequences != 0)
            reliability += double(group.reliable_sequences) *
                           (unmarked_powers[group.depth - group.marked] * marked_powers[group.marked]);
    }
    return reliability;
}

} // namespace

std::optional<plan_certainty> plan_reaches_level(model_workspace &workspace, const std::vector<locus_values> &loci,
                                                 const std::vector<locus_option> &plan, double level,
                                                 std::int64_t extra)
{
    std::vector<beta_variates> r1, r2;
    r1.reserve(loci.size());
    r2.reserve(loci.size());
    std::vector<locus_classes> classes(loci.size());
    for (std::size_t i = 0; i < loci.size(); i++) {
        r1.emplace_back(jeffreys_posterior(loci[i].r1_count, extra));
        r2.emplace_back(jeffreys_posterior(loci[i].r2_count, extra));
        classes[i] = {heterozygote_class_counts(workspace, {plan[i].ms, plan[i].ns}),
                      homozygote_class_counts(workspace, {plan[i].ms, plan[i].ns})};
        if (classes[i].heterozygote == nullptr || classes[i].homozygote == nullptr)
            return std::nullopt;
    }
    std::mt19937_64 generator(CERTAINTY_SEED);
    std::int32_t reached = 0;
    for (std::int32_t draw = 0; draw < CERTAINTY_DRAWS; draw++) {
        double product = 1;
        for (std::size_t i = 0; i < loci.size(); i++) {
            const double r1_drawn = beta_variate(generator, r1[i]);
            const double r2_drawn = beta_variate(generator, r2[i]);
            const double h = loci[i].heterozygosity;
            const std::int32_t ns = plan[i].ns;
            product = product * (h * drawn_reliability(*classes[i].heterozygote, ns, (1 - r1_drawn) * 0.5, r1_drawn) +
                                 (1 - h) * drawn_reliability(*classes[i].homozygote, ns, r2_drawn, 1 - r2_drawn));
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

std::optional<bool> reaches_at_shares_seen(model_workspace &workspace, const std::vector<locus_values> &loci,
                                           const std::vector<locus_option> &plan, double level)
{
    double product = 1;
    for (std::size_t i = 0; i < loci.size(); i++) {
        const beta_parameters r1 = jeffreys_posterior(loci[i].r1_count, 0);
        const beta_parameters r2 = jeffreys_posterior(loci[i].r2_count, 0);
        std::optional<enumeration_sums> sums =
            searched_sums(workspace, plan[i].ms, plan[i].ns, (r1.a - 0.5) / (r1.a + r1.b - 1), (r2.a - 0.5) / (r2.a + r2.b - 1));
        if (!sums)
            return std::nullopt;
        product = product * locus_option_of(loci[i], plan[i].ms, plan[i].ns, *sums).p_correct;
    }
    return product >= level;
}

std::optional<std::int64_t> more_replicates_for(model_workspace &workspace, const std::vector<locus_values> &loci,
                                                const std::vector<locus_option> &plan, double level, double wanted,
                                                double now)
{
    if (now >= wanted)
        return 0;
    // Many more replicates put the posteriors at the shares seen: where the
    // plan falls short there, no number of them will do.
    std::optional<bool> in_reach = reaches_at_shares_seen(workspace, loci, plan, level);
    if (!in_reach)
        return std::nullopt;
    if (!*in_reach)
        return -1;
    auto reaches = [&](std::int64_t extra) -> std::optional<bool> {
        std::optional<plan_certainty> certainty = plan_reaches_level(workspace, loci, plan, level, extra);
        if (!certainty)
            return std::nullopt;
        return certainty->probability >= wanted;
    };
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
