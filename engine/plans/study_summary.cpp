// The plan, its reported figures, its profile and how sure it is. The sums
// of a locus depend on its R1 and R2 alone, so loci that share them (every
// locus of a uniform study) share one set of sums.
#include "engine/plans/study_summary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/plans/assured_plan.h"
#include "engine/plans/profile_distribution.h"
#include "engine/plans/settled_plan_figures.h"

namespace {

// The plan's loci with the figures as reported; false when memory lacks.
bool reported_plan(model_workspace &workspace, const std::vector<locus_values> &loci, std::vector<locus_option> &choice)
{
    std::map<std::tuple<std::int32_t, std::int32_t, double, double>, enumeration_sums> known;
    for (std::size_t i = 0; i < loci.size(); i++) {
        const auto key = std::make_tuple(choice[i].ms, choice[i].ns, loci[i].r1, loci[i].r2);
        auto found = known.find(key);
        if (found == known.end()) {
            std::optional<enumeration_sums> sums = reported_sums(workspace, choice[i].ms, choice[i].ns, loci[i].r1, loci[i].r2);
            if (!sums)
                return false;
            found = known.emplace(key, *sums).first;
        }
        choice[i] = locus_option_of(loci[i], choice[i].ms, choice[i].ns, found->second);
    }
    return true;
}

// The up to NAMED_LOCI places of the largest values above floor, largest first.
std::vector<std::size_t> largest(const std::vector<double> &values, double floor)
{
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); i++)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    std::vector<std::size_t> named;
    for (std::size_t i : order)
        if (named.size() < NAMED_LOCI && values[i] > floor)
            named.push_back(i);
    return named;
}

// The draws' sums of a plan, each locus's logs kept.
struct plan_draws {
    std::vector<std::vector<double>> logs; // [locus][draw]
    std::vector<double> sums;
};

bool draws_of(model_workspace &workspace, const std::vector<locus_values> &loci, const std::vector<locus_option> &plan,
              const posterior_draws &draws, plan_draws &out)
{
    out.logs.assign(loci.size(), {});
    out.sums.assign(std::size_t(draws.draws), 0.0);
    for (std::size_t i = 0; i < loci.size(); i++) {
        if (!drawn_log_reliabilities(workspace, loci[i], draws, i, plan[i].ms, plan[i].ns, out.logs[i]))
            return false;
        for (std::size_t d = 0; d < out.sums.size(); d++)
            out.sums[d] += out.logs[i][d];
    }
    return true;
}

// The level a plan's draws reach with the assurance wanted: the
// (1 - assurance)-quantile of their sums' exponentials.
double level_reached(std::vector<double> sums, double assurance)
{
    if (sums.empty())
        return 0;
    std::sort(sums.begin(), sums.end());
    const std::size_t at = std::size_t(std::floor((1 - assurance) * double(sums.size())));
    return std::exp(sums[std::min(at, sums.size() - 1)]);
}

// The loci whose uncertainty holds the assurance down: how much higher the
// level reached with the assurance would be were the locus's P(correct) its
// value at the posterior means in every draw; those of at least half the
// largest gain.
std::vector<std::size_t> limiting_loci(const plan_draws &drawn, const std::vector<locus_option> &at_means,
                                       double assurance)
{
    const double now = level_reached(drawn.sums, assurance);
    std::vector<double> gains(at_means.size());
    std::vector<double> sums(drawn.sums.size());
    for (std::size_t i = 0; i < at_means.size(); i++) {
        const double known = std::log(at_means[i].p_correct);
        for (std::size_t d = 0; d < sums.size(); d++)
            sums[d] = drawn.sums[d] - drawn.logs[i][d] + known;
        gains[i] = level_reached(sums, assurance) - now;
    }
    const double most = gains.empty() ? 0 : *std::max_element(gains.begin(), gains.end());
    return most > 0 ? largest(gains, std::nextafter(most / 2, 0.0)) : std::vector<std::size_t>{};
}

// Each locus's share of the draws in which it reaches its part of the level:
// log p_i x log level / sum_j log p_j, the p_i its P(correct) as reported
// (log level / L each where every p_i is 1).
std::vector<double> locus_shares(const plan_draws &drawn, const std::vector<locus_option> &reported, double level)
{
    double total = 0;
    for (const locus_option &option : reported)
        total = total + std::log(option.p_correct);
    std::vector<double> shares(reported.size(), 0.0);
    for (std::size_t i = 0; i < reported.size(); i++) {
        const double part = total < 0 ? std::log(reported[i].p_correct) * (std::log(level) / total)
                                      : std::log(level) / double(reported.size());
        std::int64_t reached = 0;
        for (double log_p : drawn.logs[i])
            reached += log_p >= part ? 1 : 0;
        shares[i] = drawn.logs[i].empty() ? 0 : double(reached) / double(drawn.logs[i].size());
    }
    return shares;
}

// The up to NAMED_LOCI places of the smallest values below 1, smallest first.
std::vector<std::size_t> smallest(const std::vector<double> &values)
{
    std::vector<double> negated(values.size());
    for (std::size_t i = 0; i < values.size(); i++)
        negated[i] = -values[i];
    return largest(negated, -1);
}

// The loci without which the plan's draws reach the assurance wanted.
std::vector<std::size_t> removable_loci(const plan_draws &drawn, double level, double wanted)
{
    std::vector<std::size_t> removable;
    std::vector<double> sums(drawn.sums.size());
    for (std::size_t i = 0; i < drawn.logs.size(); i++) {
        for (std::size_t d = 0; d < sums.size(); d++)
            sums[d] = drawn.sums[d] - drawn.logs[i][d];
        if (certainty_of_sums(sums, level).probability >= wanted)
            removable.push_back(i);
    }
    return removable;
}

// The fewest k, found by doubling and halving, for which reaches(k) holds
// (reaches rising with k): -1 when none within MOST_MORE_REPLICATES, 0 when
// memory lacks (lacked set).
template <typename Reaches>
std::int64_t fewest_more(Reaches reaches, const bool &lacked)
{
    // The most first: where it falls short, so does every fewer.
    if (!reaches(MOST_MORE_REPLICATES))
        return lacked ? 0 : -1;
    std::int64_t below = 0, above = 1;
    while (!reaches(above)) {
        if (lacked)
            return 0;
        below = above;
        if (above >= MOST_MORE_REPLICATES)
            return -1;
        above *= 2;
    }
    while (above - below > 1 && !lacked) {
        const std::int64_t middle = below + (above - below) / 2;
        (reaches(middle) ? above : below) = middle;
    }
    return lacked ? 0 : above;
}

// Whether the plan reaches the assurance wanted with the loci given drawn
// again with more typing, the others' draws kept; lacked set when memory lacks.
bool reaches_with_more(model_workspace &workspace, const std::vector<locus_values> &loci,
                       const std::vector<locus_option> &plan, const plan_draws &drawn,
                       const std::vector<std::size_t> &again, const std::vector<more_typing> &more, double level,
                       double wanted, bool &lacked)
{
    std::vector<double> sums = drawn.sums, logs;
    posterior_draws draws;
    draws.draws = std::int32_t(sums.size());
    draws.r1.resize(loci.size());
    draws.r2.resize(loci.size());
    for (std::size_t i : again) {
        draw_locus_posteriors(loci[i], more[i], CERTAINTY_SEED, i, draws);
        lacked = lacked || !drawn_log_reliabilities(workspace, loci[i], draws, i, plan[i].ms, plan[i].ns, logs);
        if (lacked)
            return false;
        for (std::size_t d = 0; d < sums.size(); d++)
            sums[d] += logs[d] - drawn.logs[i][d];
    }
    return certainty_of_sums(sums, level).probability >= wanted;
}

// The fewest more replicates of each limiting locus, for R1 and for R2, and
// the fewest more pilot samples, typed at every locus as the pilot's were
// (k samples: k H t (1 - F) more replicates for R1 and k (1 - H) t (1 - F)
// for R2, t the PCRs per sample), at which the plan reaches the assurance
// wanted; false when memory lacks.
bool more_typing_for(model_workspace &workspace, const std::vector<locus_values> &loci,
                     const std::vector<locus_option> &plan, const plan_draws &drawn, double wanted,
                     study_summary &summary)
{
    bool lacked = false;
    const double level = summary.level;
    summary.more_replicates = fewest_more(
        [&](std::int64_t k) {
            std::vector<more_typing> more(loci.size(), {double(k), double(k)});
            return reaches_with_more(workspace, loci, plan, drawn, summary.limiting, more, level, wanted, lacked);
        },
        lacked);
    std::vector<std::size_t> every(loci.size());
    for (std::size_t i = 0; i < every.size(); i++)
        every[i] = i;
    summary.more_samples = fewest_more(
        [&](std::int64_t k) {
            std::vector<more_typing> more(loci.size());
            for (std::size_t i = 0; i < loci.size(); i++) {
                const double typed = double(k) * loci[i].typed_per_sample * (1 - loci[i].failure);
                more[i] = {typed * loci[i].heterozygosity, typed * (1 - loci[i].heterozygosity)};
            }
            return reaches_with_more(workspace, loci, plan, drawn, every, more, level, wanted, lacked);
        },
        lacked);
    return !lacked;
}

// Groups of loci with the same values that the plan gives different approaches.
std::vector<std::vector<std::size_t>> mixed_groups(const std::vector<locus_values> &loci, const study_plan &plan)
{
    std::map<std::tuple<double, double, double, double>, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < loci.size(); i++)
        groups[std::make_tuple(loci[i].r1, loci[i].r2, loci[i].heterozygosity, loci[i].failure)].push_back(i);
    std::vector<std::vector<std::size_t>> mixed;
    for (const auto &group : groups) {
        bool differ = false;
        for (std::size_t i : group.second)
            differ = differ || plan.loci[i].ms != plan.loci[group.second[0]].ms ||
                     plan.loci[i].ns != plan.loci[group.second[0]].ns;
        if (differ)
            mixed.push_back(group.second);
    }
    std::sort(mixed.begin(), mixed.end());
    return mixed;
}

// The cheapest plan of one option for every locus whose assurance is reached,
// among the options given.
study_plan cheapest_uniform_assured(model_workspace &workspace, const std::vector<locus_values> &loci,
                                    const std::vector<std::vector<locus_option>> &options,
                                    const std::set<std::int32_t> &tried, const posterior_draws &draws, double level,
                                    double wanted, bool &lacked)
{
    study_plan best;
    for (std::int32_t o : tried) {
        std::vector<locus_option> choice(loci.size());
        for (std::size_t i = 0; i < loci.size(); i++)
            choice[i] = options[i][std::size_t(o)];
        study_plan plan = plan_of(choice, level);
        if (best.reached && plan.pcrs_per_sample >= best.pcrs_per_sample)
            continue;
        plan_certainty certainty;
        if (!plan_certainty_over(workspace, loci, choice, draws, level, certainty)) {
            lacked = true;
            return best;
        }
        if (certainty.probability >= wanted) {
            best = plan;
            best.reached = true;
        }
    }
    return best;
}

// The plan searched and the most reliable plan, beside what the summary keeps.
struct searched_plans {
    study_plan plan;
    std::vector<locus_option> most_reliable;
};

// The plan sure enough (or, with --uniform, of one option for every locus);
// false when memory lacks.
bool search_assured(model_workspace &workspace, const std::vector<locus_values> &loci, const plan_request &request,
                    const posterior_draws &draws, assured_search_space &space, study_summary &summary,
                    searched_plans &searched, const assured_progress_shown &shown = {})
{
    const double level = request.level;
    assured_plan a = cheapest_assured_plan(workspace, loci, level, request.assurance, draws, space, shown);
    if (a.lacked_memory)
        return false;
    summary.options = a.options;
    summary.beyond_bound = a.beyond_bound && !a.found;
    summary.quantile = a.quantile;
    summary.weighted = a.weighted;
    summary.weight = a.weight;
    summary.moves = a.moves;
    summary.certainty = a.found ? a.certainty : a.best_certainty;
    searched.plan = a.plan;
    searched.plan.reached = a.found;
    searched.most_reliable = a.most_reliable;
    if (!a.found || !request.uniform)
        return true;
    std::set<std::int32_t> tried;
    for (const std::vector<std::int32_t> &c : a.candidates)
        tried.insert(c.begin(), c.end());
    bool lacked = false;
    searched.plan = cheapest_uniform_assured(workspace, loci, a.options, tried, draws, level, request.assurance, lacked);
    return !lacked;
}

// The cheapest plan at the loci's values; false when memory lacks.
bool search_at_values(model_workspace &workspace, const std::vector<locus_values> &loci, const plan_request &request,
                      study_summary &summary, searched_plans &searched)
{
    if (!locus_options(workspace, loci, summary.options))
        return false;
    searched.plan = request.uniform ? cheapest_uniform_plan(summary.options, request.level)
                                    : cheapest_plan(summary.options, request.level);
    summary.beyond_bound = searched.plan.beyond_bound;
    searched.most_reliable.resize(loci.size());
    for (std::size_t i = 0; i < loci.size(); i++)
        for (const locus_option &option : summary.options[i])
            if (option.p_correct > searched.most_reliable[i].p_correct)
                searched.most_reliable[i] = option;
    return true;
}

// The plan named at the posterior means; false when memory lacks.
bool named_at_means(model_workspace &workspace, const std::vector<locus_values> &loci,
                    const std::vector<locus_option> &named, std::vector<locus_option> &at_means)
{
    const std::vector<locus_values> means = loci_at_means(loci);
    at_means.resize(loci.size());
    for (std::size_t i = 0; i < loci.size(); i++) {
        std::optional<enumeration_sums> sums = searched_sums(workspace, named[i].ms, named[i].ns, means[i].r1, means[i].r2);
        if (!sums)
            return false;
        at_means[i] = locus_option_of(means[i], named[i].ms, named[i].ns, *sums);
    }
    return true;
}

// What the report says when no plan is found: the best level and the loci
// whose removal or more replicates would let one exist; false when memory lacks.
bool advise_without_plan(model_workspace &workspace, const std::vector<locus_values> &loci, bool assured,
                         const searched_plans &searched, const plan_draws &drawn,
                         const std::vector<locus_option> &at_means, study_summary &summary)
{
    const double level = summary.level;
    double best = 1;
    std::vector<double> p_correct;
    for (const locus_option &option : searched.most_reliable) {
        best = best * option.p_correct;
        p_correct.push_back(option.p_correct);
    }
    summary.best_p_all_correct = best;
    summary.wrong_loci = wrong_loci_distribution(p_correct);
    if (!assured) {
        for (std::size_t i = 0; i < loci.size(); i++)
            if (best / searched.most_reliable[i].p_correct >= level)
                summary.removable.push_back(i);
        return true;
    }
    const double wanted = summary.request.assurance;
    summary.best_level = level_reached(drawn.sums, wanted);
    summary.removable = removable_loci(drawn, level, wanted);
    // No number of replicates helps where the plan falls short at the means.
    double product = 1;
    for (const locus_option &option : at_means)
        product = product * option.p_correct;
    summary.short_at_means = product < level;
    return summary.short_at_means ||
           more_typing_for(workspace, loci, searched.most_reliable, drawn, wanted, summary);
}

// Every locus has its pilot's posteriors.
bool all_counted(const std::vector<locus_values> &loci)
{
    bool counted = !loci.empty();
    for (const locus_values &locus : loci)
        counted = counted && locus.counted;
    return counted;
}

} // namespace

bool plan_pcrs_at_levels(model_workspace &workspace, const std::vector<locus_values> &loci,
                         const plan_request &request, const std::vector<double> &levels,
                         const std::function<void()> &level_done, std::vector<double> &pcrs)
{
    pcrs.assign(levels.size(), 0.0);
    if (request.assurance > 0 && all_counted(loci)) {
        const posterior_draws draws = draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED);
        assured_search_space space;
        for (std::size_t k = 0; k < levels.size(); k++) {
            plan_request at = request;
            at.level = levels[k];
            study_summary summary;
            searched_plans searched;
            if (!search_assured(workspace, loci, at, draws, space, summary, searched))
                return false;
            pcrs[k] = searched.plan.reached ? searched.plan.pcrs_per_sample : 0;
            level_done();
        }
        return true;
    }
    std::vector<std::vector<locus_option>> options;
    if (!locus_options(workspace, loci, options))
        return false;
    for (std::size_t k = 0; k < levels.size(); k++) {
        const study_plan plan =
            request.uniform ? cheapest_uniform_plan(options, levels[k]) : cheapest_plan(options, levels[k]);
        pcrs[k] = plan.reached ? plan.pcrs_per_sample : 0;
        level_done();
    }
    return true;
}

study_summary summarize_study(model_workspace &workspace, const std::vector<locus_values> &loci,
                              const plan_request &request, const assured_progress_shown &shown)
{
    study_summary summary;
    summary.request = request;
    summary.level = request.level;
    summary.counted = all_counted(loci);
    const bool assured = request.assurance > 0 && summary.counted;
    summary.loci = assured ? loci_at_means(loci) : loci;
    const posterior_draws draws =
        summary.counted ? draw_posteriors(loci, {}, CERTAINTY_DRAWS, CERTAINTY_SEED) : posterior_draws{};
    searched_plans searched;
    assured_search_space space;
    summary.lacked_memory = assured ? !search_assured(workspace, loci, request, draws, space, summary, searched, shown)
                                    : !search_at_values(workspace, loci, request, summary, searched);
    if (summary.lacked_memory || summary.beyond_bound)
        return summary;
    // What holds the plan back: with posteriors, the loci whose uncertainty
    // holds the assurance down, of the plan or of the most reliable one.
    const std::vector<locus_option> &named = searched.plan.reached ? searched.plan.loci : searched.most_reliable;
    plan_draws drawn;
    std::vector<locus_option> at_means;
    if (summary.counted) {
        if (!draws_of(workspace, loci, named, draws, drawn) || !named_at_means(workspace, loci, named, at_means)) {
            summary.lacked_memory = true;
            return summary;
        }
        if (!assured || searched.plan.reached)
            summary.certainty = certainty_of_sums(drawn.sums, request.level);
        summary.limiting = limiting_loci(drawn, at_means, assured ? request.assurance : CERTAINTY_WANTED);
        // A plan at the lower limits less sure than CERTAINTY_WANTED: what more typing would make it so.
        if (!assured && searched.plan.reached && summary.certainty.probability < CERTAINTY_WANTED &&
            !more_typing_for(workspace, loci, named, drawn, CERTAINTY_WANTED, summary)) {
            summary.lacked_memory = true;
            return summary;
        }
    }
    if (!searched.plan.reached) {
        summary.lacked_memory = !advise_without_plan(workspace, loci, assured, searched, drawn, at_means, summary);
        return summary;
    }
    std::vector<locus_option> choice = searched.plan.loci;
    if (!reported_plan(workspace, summary.loci, choice)) {
        summary.lacked_memory = true;
        return summary;
    }
    summary.plan = plan_of(choice, request.level);
    if (!settle_plan_figures(workspace, summary.loci, summary.plan)) {
        summary.lacked_memory = true;
        return summary;
    }
    choice = summary.plan.loci;
    summary.plan.reached = true;
    summary.plan.tolerance = searched.plan.tolerance;
    std::vector<double> p_correct(choice.size()), pcrs(choice.size());
    for (std::size_t i = 0; i < choice.size(); i++) {
        p_correct[i] = choice[i].p_correct;
        pcrs[i] = choice[i].expected_pcrs;
    }
    summary.wrong_loci = wrong_loci_distribution(p_correct);
    if (summary.counted) {
        summary.locus_assurance = locus_shares(drawn, choice, request.level);
        summary.least_sure = smallest(summary.locus_assurance);
    }
    summary.mixed = mixed_groups(summary.loci, summary.plan);
    // The loci of the most PCRs, above the median locus.
    std::vector<double> sorted = pcrs;
    std::sort(sorted.begin(), sorted.end());
    summary.costliest = largest(pcrs, sorted[sorted.size() / 2]);
    return summary;
}
