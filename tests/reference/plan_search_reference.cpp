// The search of the cheapest plan as it first was: every partial plan extended
// by every worthwhile option of the next locus, then all of them sorted and
// the unbeaten ones kept, each layer stored whole. The tests and the benchmark
// hold the frontier search (engine/plans/plan_search.h) against it.
#include "tests/reference/plan_search_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// A plan over the first loci: its PCRs per sample and P(all correct) so far,
// the partial plan it extends and the option it adds.
struct partial_plan {
    double cost;
    double product;
    std::int32_t parent;
    std::int32_t option;
};

// Keeps the partial plans that no other one beats, cheapest first.
void keep_unbeaten(std::vector<partial_plan> &plans)
{
    std::sort(plans.begin(), plans.end(), [](const partial_plan &a, const partial_plan &b) {
        if (a.cost != b.cost)
            return a.cost < b.cost;
        if (a.product != b.product)
            return a.product > b.product;
        if (a.parent != b.parent)
            return a.parent < b.parent;
        return a.option < b.option;
    });
    std::size_t kept = 0;
    double best = -1;
    for (const partial_plan &plan : plans)
        if (plan.product > best) {
            plans[kept++] = plan;
            best = plan.product;
        }
    plans.resize(kept);
}

} // namespace

study_plan reference_cheapest_plan(const std::vector<std::vector<locus_option>> &options, double level)
{
    const std::size_t loci = options.size();
    if (loci == 0)
        return study_plan{};
    std::vector<std::vector<std::int32_t>> worthwhile(loci);
    for (std::size_t i = 0; i < loci; i++) {
        worthwhile[i] = worthwhile_options(options[i], level);
        if (worthwhile[i].empty())
            return study_plan{};
    }
    // The bounds of the loci after each: the product of their most reliable
    // options and the sum of their cheapest, with a margin beyond the
    // relative rounding error of the L + 1 operations behind each bound.
    std::vector<double> most_reliable_after(loci + 1, 1.0), cheapest_after(loci + 1, 0.0);
    for (std::size_t i = loci; i-- > 0;) {
        const std::vector<std::int32_t> &w = worthwhile[i];
        most_reliable_after[i] = most_reliable_after[i + 1] * options[i][std::size_t(w.back())].p_correct;
        cheapest_after[i] = cheapest_after[i + 1] + options[i][std::size_t(w.front())].expected_pcrs;
    }
    const double margin = 8.0 * double(loci + 2) * std::numeric_limits<double>::epsilon();
    const study_plan uniform = cheapest_uniform_plan(options, level);
    const double known_cost = uniform.reached ? uniform.pcrs_per_sample : std::numeric_limits<double>::infinity();

    std::vector<std::vector<partial_plan>> layers(loci + 1);
    layers[0].push_back({0, 1, -1, -1});
    for (std::size_t i = 0; i < loci; i++) {
        std::vector<partial_plan> &next = layers[i + 1];
        const std::vector<partial_plan> &previous = layers[i];
        for (std::size_t s = 0; s < previous.size(); s++)
            for (std::int32_t o : worthwhile[i]) {
                const locus_option &option = options[i][std::size_t(o)];
                partial_plan plan = {previous[s].cost + option.expected_pcrs,
                                     previous[s].product * option.p_correct, std::int32_t(s), o};
                if (i + 1 == loci ? plan.product < level
                                  : plan.product * most_reliable_after[i + 1] * (1 + margin) < level)
                    continue;
                if ((plan.cost + cheapest_after[i + 1]) * (1 - margin) > known_cost)
                    continue;
                next.push_back(plan);
            }
        keep_unbeaten(next);
        if (next.empty())
            return study_plan{};
    }
    std::vector<locus_option> choice(loci);
    std::int32_t at = 0;
    for (std::size_t i = loci; i > 0; i--) {
        const partial_plan &plan = layers[i][std::size_t(at)];
        choice[i - 1] = options[i - 1][std::size_t(plan.option)];
        at = plan.parent;
    }
    return plan_of(choice, level);
}
