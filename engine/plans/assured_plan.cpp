// The chance-constrained search of engine/plans/assured_plan.h.
#include "engine/plans/assured_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

#include "model/model_workspace.h"
#include "stats/beta_quantile.h"

namespace {

// Each locus's candidates with their logs in every draw and their PCRs, and
// the draws' sums of the plan at hand.
struct move_space {
    std::vector<std::vector<std::int32_t>> candidates; // places in the options, by PCRs
    std::vector<std::vector<double>> pcrs;            // of each candidate
    std::vector<std::vector<const std::vector<double> *>> logs; // [locus][candidate]: its log in every draw
    std::int64_t needed = 0; // draws that must reach the level
    double log_level = 0;
};

// One locus's logs in every draw, those of its option at hand and of another.
struct log_swap {
    const std::vector<double> *from, *to;
};

// Whether enough draws reach the level with the swaps made in sums. The
// draws are looked at in order, the lowest sums first, and the count is
// given up as soon as too many fall short: a move that loses the assurance
// is told after few draws, and the answer is the full count's.
bool keeps_assurance(const move_space &space, const std::vector<double> &sums, const std::vector<std::size_t> &order,
                     const log_swap *swaps, std::size_t count)
{
    const std::int64_t allowed = std::int64_t(sums.size()) - space.needed;
    std::int64_t missed = 0;
    for (std::size_t d : order) {
        double sum = sums[d];
        for (std::size_t k = 0; k < count; k++)
            sum = sum - (*swaps[k].from)[d] + (*swaps[k].to)[d];
        if (sum < space.log_level && ++missed > allowed)
            return false;
    }
    return true;
}

// Stage 2 from the start: the move that saves the most PCRs while enough
// draws reach the level, until none saves any. at[i] is the place of locus
// i's option among its candidates.
std::int32_t improve(const move_space &space, std::vector<std::size_t> &at, std::vector<double> &sums,
                     assured_progress &progress, const assured_progress_shown &shown)
{
    const std::size_t loci = at.size();
    std::int32_t moves = 0;
    for (;;) {
        std::vector<std::size_t> order(sums.size());
        for (std::size_t d = 0; d < order.size(); d++)
            order[d] = d;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sums[a] < sums[b]; });
        if (shown) {
            progress.moves = moves;
            progress.pcrs = 0;
            for (std::size_t i = 0; i < loci; i++)
                progress.pcrs = progress.pcrs + space.pcrs[i][at[i]];
            shown(progress);
        }
        double best_saving = 0;
        std::size_t best_i = 0, best_j = 0, best_to_i = 0, best_to_j = 0;
        bool pair = false;
        for (std::size_t i = 0; i < loci; i++) {
            const std::vector<double> &pcrs = space.pcrs[i];
            const std::vector<double> &now = *space.logs[i][at[i]];
            // To any cheaper candidate, the cheapest first: the first that
            // keeps the assurance saves the most this locus can.
            for (std::size_t to = 0; to < at[i]; to++) {
                const double saving = pcrs[at[i]] - pcrs[to];
                if (saving <= best_saving)
                    break;
                const log_swap swap = {&now, space.logs[i][to]};
                if (keeps_assurance(space, sums, order, &swap, 1)) {
                    best_saving = saving;
                    best_i = i;
                    best_to_i = to;
                    pair = false;
                    break;
                }
            }
            if (at[i] == 0)
                continue;
            // Up to PLAN_PAIR_STEPS cheaper here, up to PLAN_PAIR_STEPS dearer at another locus.
            for (std::size_t down = 1; down <= PLAN_PAIR_STEPS && down <= at[i]; down++)
                for (std::size_t j = 0; j < loci; j++) {
                    if (j == i)
                        continue;
                    for (std::size_t up = 1; up <= PLAN_PAIR_STEPS && at[j] + up < space.candidates[j].size(); up++) {
                        const double saving = (pcrs[at[i]] - pcrs[at[i] - down]) -
                                              (space.pcrs[j][at[j] + up] - space.pcrs[j][at[j]]);
                        if (saving <= best_saving)
                            break; // dearer steps at j save less
                        const log_swap swaps[2] = {{&now, space.logs[i][at[i] - down]},
                                                   {space.logs[j][at[j]], space.logs[j][at[j] + up]}};
                        if (keeps_assurance(space, sums, order, swaps, 2)) {
                            best_saving = saving;
                            best_i = i;
                            best_to_i = at[i] - down;
                            best_j = j;
                            best_to_j = at[j] + up;
                            pair = true;
                            break;
                        }
                    }
                }
        }
        if (best_saving <= 0)
            return moves;
        auto move = [&](std::size_t i, std::size_t to) {
            for (std::size_t d = 0; d < sums.size(); d++)
                sums[d] = sums[d] - (*space.logs[i][at[i]])[d] + (*space.logs[i][to])[d];
            at[i] = to;
        };
        move(best_i, best_to_i);
        if (pair)
            move(best_j, best_to_j);
        moves++;
    }
}

} // namespace

const std::vector<double> PLAN_LOSS_WEIGHTS = {0, 0.5, 1, 2, 4, 8, 16};

const std::vector<double> PLAN_QUANTILES = {0.5,  0.4,  0.3,   0.25,  0.2,   0.15,  0.12, 0.1,
                                            0.08, 0.06, 0.05,  0.04,  0.03,  0.02,  0.015, 0.01,
                                            0.007, 0.005, 0.003, 0.002, 0.001};

std::vector<locus_values> loci_at_quantile(const std::vector<locus_values> &loci, double q)
{
    std::vector<locus_values> at = loci;
    for (locus_values &locus : at) {
        locus.r1 = beta_quantile_at_probability(locus.r1_posterior.a, locus.r1_posterior.b, q);
        locus.r2 = std::max(0.5, beta_quantile_at_probability(locus.r2_posterior.a, locus.r2_posterior.b, q));
    }
    return at;
}

std::vector<locus_values> loci_at_means(const std::vector<locus_values> &loci)
{
    std::vector<locus_values> at = loci;
    for (locus_values &locus : at) {
        locus.r1 = locus.r1_posterior.a / (locus.r1_posterior.a + locus.r1_posterior.b);
        locus.r2 = std::max(0.5, locus.r2_posterior.a / (locus.r2_posterior.a + locus.r2_posterior.b));
    }
    return at;
}

namespace {

// Each locus's options at start p: at the q-quantiles of PLAN_QUANTILES[p],
// or for the last p at its lower limits, R2 at least 0.5; false when memory
// lacks.
bool start_options(model_workspace &workspace, const std::vector<locus_values> &loci, std::size_t p,
                   std::vector<std::vector<locus_option>> &options)
{
    std::vector<locus_values> at = p < PLAN_QUANTILES.size() ? loci_at_quantile(loci, PLAN_QUANTILES[p]) : loci;
    for (locus_values &locus : at)
        locus.r2 = std::max(0.5, locus.r2);
    return locus_options(workspace, at, options);
}

// A plan of stage 1 by the spread of the losses: its candidates' places and
// the weight it was made with.
struct weighted_start {
    std::vector<std::size_t> at;
    double weight = 0;
};

// The weighted plans of stage 1. With m and v the mean and variance over the
// draws of a candidate's loss -log P(correct), and B = -log level: for each
// weight w of PLAN_LOSS_WEIGHTS, the exact cheapest plan of the candidates
// with each loss taken as m + (w / B) v within a budget T, T bisected
// (PLAN_BUDGET_STEPS steps, in its log, from B / 50 to 4 B) for the largest
// whose plan's assurance is reached. As the sum of many losses is about
// normal, its (1 - wanted)-quantile is about sum m + z sqrt(sum v), whose
// slope in each v is the same for every locus: a plan within that bound
// weighs each locus's mean and spread alike, the weight standing for the
// slope. Each plan found whose assurance is reached, the least dear of each
// weight, is returned.
std::vector<weighted_start> weighted_plans(const move_space &space, const std::vector<std::vector<locus_option>> &at_means,
                                           double level, double wanted,
                                           const std::function<double(const std::vector<std::size_t> &)> &assurance)
{
    const std::size_t loci = space.candidates.size();
    const double budget = -std::log(level);
    // Each candidate's mean and variance of its loss, [locus][candidate].
    std::vector<std::vector<std::pair<double, double>>> spread(loci);
    for (std::size_t i = 0; i < loci; i++)
        for (const std::vector<double> *logs : space.logs[i]) {
            double sum = 0, squares = 0;
            for (double log_p : *logs)
                sum += -log_p;
            const double m = sum / double(logs->size());
            for (double log_p : *logs)
                squares += (-log_p - m) * (-log_p - m);
            spread[i].emplace_back(m, squares / double(logs->size()));
        }
    std::vector<weighted_start> found;
    for (double weight : PLAN_LOSS_WEIGHTS) {
        std::vector<std::vector<locus_option>> options(loci);
        for (std::size_t i = 0; i < loci; i++) {
            options[i].resize(at_means[i].size());
            for (std::size_t o = 0; o < options[i].size(); o++) {
                options[i][o] = at_means[i][o];
                options[i][o].p_correct = 0; // no candidate: never worth a place
            }
            for (std::size_t k = 0; k < space.candidates[i].size(); k++)
                options[i][std::size_t(space.candidates[i][k])].p_correct =
                    std::exp(-(spread[i][k].first + weight / budget * spread[i][k].second));
        }
        // The plan within budget t, as places among the candidates; empty when none.
        auto plan_within = [&](double t) {
            const study_plan plan = cheapest_plan(options, std::exp(-t));
            std::vector<std::size_t> at;
            if (!plan.reached)
                return at;
            for (std::size_t i = 0; i < loci; i++)
                for (std::size_t k = 0; k < space.candidates[i].size(); k++) {
                    const locus_option &c = at_means[i][std::size_t(space.candidates[i][k])];
                    if (c.ms == plan.loci[i].ms && c.ns == plan.loci[i].ns)
                        at.push_back(k);
                }
            return at;
        };
        double strict = std::log(budget / 50), loose = std::log(4 * budget);
        std::vector<std::size_t> best = plan_within(std::exp(strict));
        if (best.size() != loci || assurance(best) < wanted)
            continue;
        for (std::int32_t step = 0; step < PLAN_BUDGET_STEPS; step++) {
            const double middle = (strict + loose) / 2;
            std::vector<std::size_t> at = plan_within(std::exp(middle));
            if (at.size() == loci && assurance(at) >= wanted) {
                strict = middle;
                best = at;
            } else {
                loose = middle;
            }
        }
        found.push_back({best, weight});
    }
    return found;
}

} // namespace

assured_plan cheapest_assured_plan(model_workspace &workspace, const std::vector<locus_values> &loci, double level,
                                   double wanted, const posterior_draws &draws)
{
    assured_search_space space;
    return cheapest_assured_plan(workspace, loci, level, wanted, draws, space);
}

assured_plan cheapest_assured_plan(model_workspace &workspace, const std::vector<locus_values> &loci, double level,
                                   double wanted, const posterior_draws &draws, assured_search_space &search,
                                   const assured_progress_shown &shown)
{
    assured_plan result;
    const std::size_t loci_count = loci.size();
    assured_progress progress;
    progress.starts = std::int32_t(PLAN_QUANTILES.size() + 1);
    progress.loci = std::int32_t(loci_count);
    auto show = [&] {
        if (shown)
            shown(progress);
    };
    show();
    if (!search.prepared) {
        if (!locus_options(workspace, loci_at_means(loci), search.at_means)) {
            result.lacked_memory = true;
            return result;
        }
        search.starts.assign(PLAN_QUANTILES.size() + 1, {});
        search.logs.assign(loci_count, {});
    }
    result.options = search.at_means;
    // Stage 1: the quantile plans, and the candidates they bring.
    std::vector<std::set<std::int32_t>> candidates(loci_count);
    std::vector<study_plan> quantile_plans;
    for (std::size_t p = 0; p < search.starts.size(); p++) {
        std::vector<std::vector<locus_option>> &options = search.starts[p];
        if (!search.prepared && !start_options(workspace, loci, p, options)) {
            result.lacked_memory = true;
            return result;
        }
        for (std::size_t i = 0; i < loci_count; i++)
            for (std::int32_t o : worthwhile_options(options[i], level))
                candidates[i].insert(o);
        study_plan plan = cheapest_plan(options, level);
        result.beyond_bound = result.beyond_bound || plan.beyond_bound;
        quantile_plans.push_back(plan);
        progress.starts_done++;
        show();
    }
    search.prepared = true;
    move_space space;
    space.log_level = std::log(level);
    while (double(space.needed) / double(draws.draws) < wanted)
        space.needed++;
    space.candidates.resize(loci_count);
    space.pcrs.resize(loci_count);
    space.logs.resize(loci_count);
    result.candidates.resize(loci_count);
    result.most_reliable.resize(loci_count);
    for (std::size_t i = 0; i < loci_count; i++) {
        std::vector<std::int32_t> &c = space.candidates[i];
        c.assign(candidates[i].begin(), candidates[i].end());
        if (c.empty()) // no option reaches the level at any q: the locus's most reliable one
            for (std::int32_t o = 0; o < std::int32_t(result.options[i].size()); o++)
                if (c.empty() || result.options[i][std::size_t(o)].p_correct > result.options[i][std::size_t(c[0])].p_correct)
                    c.assign(1, o);
        std::stable_sort(c.begin(), c.end(), [&](std::int32_t a, std::int32_t b) {
            return result.options[i][std::size_t(a)].expected_pcrs < result.options[i][std::size_t(b)].expected_pcrs;
        });
        // At most PLAN_MOST_CANDIDATES: the options of the starts
        // kept, the dearest of the others dropped.
        for (std::size_t k = c.size(); k-- > 0 && c.size() > std::size_t(PLAN_MOST_CANDIDATES);) {
            const locus_option &option = result.options[i][std::size_t(c[k])];
            bool planned = false;
            for (const study_plan &plan : quantile_plans)
                planned = planned || (plan.reached && plan.loci[i].ms == option.ms && plan.loci[i].ns == option.ns);
            if (!planned)
                c.erase(c.begin() + std::ptrdiff_t(k));
        }
        result.candidates[i] = c;
        // The draws' logs of the candidates, those of other options dropped.
        std::map<std::int32_t, std::vector<double>> &known = search.logs[i];
        const std::set<std::int32_t> kept(c.begin(), c.end());
        for (auto k = known.begin(); k != known.end();)
            k = kept.count(k->first) != 0 ? std::next(k) : known.erase(k);
        for (std::int32_t o : c) {
            const locus_option &option = result.options[i][std::size_t(o)];
            space.pcrs[i].push_back(option.expected_pcrs);
            auto found = known.find(o);
            if (found == known.end()) {
                found = known.emplace(o, std::vector<double>{}).first;
                if (!drawn_log_reliabilities(workspace, loci[i], draws, i, option.ms, option.ns, found->second)) {
                    result.lacked_memory = true;
                    return result;
                }
            }
            space.logs[i].push_back(&found->second);
        }
        progress.loci_done++;
        show();
    }
    auto sums_of = [&](const std::vector<std::size_t> &at) {
        std::vector<double> sums(std::size_t(draws.draws), 0.0);
        for (std::size_t i = 0; i < loci_count; i++)
            for (std::size_t d = 0; d < sums.size(); d++)
                sums[d] += (*space.logs[i][at[i]])[d];
        return sums;
    };
    auto place_of = [&](std::size_t i, const locus_option &option) {
        for (std::size_t k = 0; k < space.candidates[i].size(); k++) {
            const locus_option &c = result.options[i][std::size_t(space.candidates[i][k])];
            if (c.ms == option.ms && c.ns == option.ns)
                return k;
        }
        return std::size_t(0);
    };
    // The most reliable plan of the family: each locus's most reliable
    // candidate at its posterior means.
    std::vector<std::size_t> most(loci_count, 0);
    for (std::size_t i = 0; i < loci_count; i++) {
        for (std::size_t k = 0; k < space.candidates[i].size(); k++)
            if (result.options[i][std::size_t(space.candidates[i][k])].p_correct >
                result.options[i][std::size_t(space.candidates[i][most[i]])].p_correct)
                most[i] = k;
        result.most_reliable[i] = result.options[i][std::size_t(space.candidates[i][most[i]])];
    }
    result.best_certainty = certainty_of_sums(sums_of(most), level);
    // The cheapest quantile plan whose assurance is reached starts stage 2.
    std::vector<std::size_t> start;
    double start_pcrs = 0;
    for (std::size_t p = 0; p < quantile_plans.size(); p++) {
        if (!quantile_plans[p].reached)
            continue;
        std::vector<std::size_t> at(loci_count);
        double pcrs = 0;
        for (std::size_t i = 0; i < loci_count; i++) {
            at[i] = place_of(i, quantile_plans[p].loci[i]);
            pcrs = pcrs + space.pcrs[i][at[i]];
        }
        const plan_certainty certainty = certainty_of_sums(sums_of(at), level);
        if (certainty.probability > result.best_certainty.probability)
            result.best_certainty = certainty;
        if (certainty.probability >= wanted && (start.empty() || pcrs < start_pcrs)) {
            start = at;
            start_pcrs = pcrs;
            result.quantile = p < PLAN_QUANTILES.size() ? PLAN_QUANTILES[p] : 0;
        }
    }
    // Then the weighted plans.
    const std::vector<weighted_start> weighted =
        weighted_plans(space, result.options, level, wanted, [&](const std::vector<std::size_t> &at) {
            return certainty_of_sums(sums_of(at), level).probability;
        });
    for (const weighted_start &plan : weighted) {
        double pcrs = 0;
        for (std::size_t i = 0; i < loci_count; i++)
            pcrs = pcrs + space.pcrs[i][plan.at[i]];
        if (start.empty() || pcrs < start_pcrs) {
            start = plan.at;
            start_pcrs = pcrs;
            result.weighted = true;
            result.weight = plan.weight;
        }
    }
    if (start.empty())
        return result;
    std::vector<double> sums = sums_of(start);
    progress.improving = true;
    result.moves = improve(space, start, sums, progress, shown);
    std::vector<locus_option> choice(loci_count);
    for (std::size_t i = 0; i < loci_count; i++)
        choice[i] = result.options[i][std::size_t(space.candidates[i][start[i]])];
    result.plan = plan_of(choice, level);
    result.certainty = certainty_of_sums(sums, level);
    result.found = true;
    return result;
}
