// The chance-constrained search of engine/plans/assured_plan.h.
#include "engine/plans/assured_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

#include "model/model_workspace.h"
#include "stats/beta_quantile.h"

namespace {

// Each locus's candidates with their logs in every draw and their PCRs, and
// the draws' sums of the plan at hand.
struct move_space {
    std::vector<std::vector<std::int32_t>> candidates; // places in the options, by PCRs
    std::vector<std::vector<double>> pcrs;            // of each candidate
    std::vector<std::vector<std::vector<double>>> logs; // [locus][candidate][draw]
    std::int64_t needed = 0; // draws that must reach the level
    double log_level = 0;
};

// The draws in which sums, with locus i's logs from `from` to `to`, reach the level.
std::int64_t reaching_draws(const move_space &space, const std::vector<double> &sums,
                            const std::vector<std::pair<const std::vector<double> *, const std::vector<double> *>> &swaps)
{
    std::int64_t reached = 0;
    for (std::size_t d = 0; d < sums.size(); d++) {
        double sum = sums[d];
        for (const auto &swap : swaps)
            sum = sum - (*swap.first)[d] + (*swap.second)[d];
        reached += sum >= space.log_level ? 1 : 0;
    }
    return reached;
}

// Stage 2 from the start: the move that saves the most PCRs while enough
// draws reach the level, until none saves any. at[i] is the place of locus
// i's option among its candidates.
std::int32_t improve(const move_space &space, std::vector<std::size_t> &at, std::vector<double> &sums)
{
    const std::size_t loci = at.size();
    std::int32_t moves = 0;
    for (;;) {
        double best_saving = 0;
        std::size_t best_i = 0, best_j = 0, best_to_i = 0, best_to_j = 0;
        bool pair = false;
        for (std::size_t i = 0; i < loci; i++) {
            const std::vector<double> &pcrs = space.pcrs[i];
            const std::vector<double> &now = space.logs[i][at[i]];
            // To any cheaper candidate, the cheapest first: the first that
            // keeps the assurance saves the most this locus can.
            for (std::size_t to = 0; to < at[i]; to++) {
                const double saving = pcrs[at[i]] - pcrs[to];
                if (saving <= best_saving)
                    break;
                if (reaching_draws(space, sums, {{&now, &space.logs[i][to]}}) >= space.needed) {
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
                        if (reaching_draws(space, sums,
                                           {{&now, &space.logs[i][at[i] - down]},
                                            {&space.logs[j][at[j]], &space.logs[j][at[j] + up]}}) >= space.needed) {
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
                sums[d] = sums[d] - space.logs[i][at[i]][d] + space.logs[i][to][d];
            at[i] = to;
        };
        move(best_i, best_to_i);
        if (pair)
            move(best_j, best_to_j);
        moves++;
    }
}

} // namespace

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

assured_plan cheapest_assured_plan(model_workspace &workspace, const std::vector<locus_values> &loci, double level,
                                   double wanted, const posterior_draws &draws)
{
    assured_plan result;
    const std::size_t loci_count = loci.size();
    if (!locus_options(workspace, loci_at_means(loci), result.options)) {
        result.lacked_memory = true;
        return result;
    }
    // Stage 1: the quantile plans, and the candidates they bring.
    std::vector<std::set<std::int32_t>> candidates(loci_count);
    std::vector<study_plan> quantile_plans;
    // The quantile plans, then the plan at the lower limits.
    for (std::size_t p = 0; p <= PLAN_QUANTILES.size(); p++) {
        std::vector<locus_values> at = p < PLAN_QUANTILES.size() ? loci_at_quantile(loci, PLAN_QUANTILES[p]) : loci;
        for (locus_values &locus : at)
            locus.r2 = std::max(0.5, locus.r2);
        std::vector<std::vector<locus_option>> options;
        if (!locus_options(workspace, at, options)) {
            result.lacked_memory = true;
            return result;
        }
        for (std::size_t i = 0; i < loci_count; i++)
            for (std::int32_t o : worthwhile_options(options[i], level))
                candidates[i].insert(o);
        study_plan plan = cheapest_plan(options, level);
        result.beyond_bound = result.beyond_bound || plan.beyond_bound;
        quantile_plans.push_back(plan);
    }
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
        for (std::int32_t o : c) {
            const locus_option &option = result.options[i][std::size_t(o)];
            space.pcrs[i].push_back(option.expected_pcrs);
            space.logs[i].emplace_back();
            if (!drawn_log_reliabilities(workspace, loci[i], draws, i, option.ms, option.ns, space.logs[i].back())) {
                result.lacked_memory = true;
                return result;
            }
        }
    }
    auto sums_of = [&](const std::vector<std::size_t> &at) {
        std::vector<double> sums(std::size_t(draws.draws), 0.0);
        for (std::size_t i = 0; i < loci_count; i++)
            for (std::size_t d = 0; d < sums.size(); d++)
                sums[d] += space.logs[i][at[i]][d];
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
    if (start.empty())
        return result;
    std::vector<double> sums = sums_of(start);
    result.moves = improve(space, start, sums);
    std::vector<locus_option> choice(loci_count);
    for (std::size_t i = 0; i < loci_count; i++)
        choice[i] = result.options[i][std::size_t(space.candidates[i][start[i]])];
    result.plan = plan_of(choice, level);
    result.certainty = certainty_of_sums(sums, level);
    result.found = true;
    return result;
}
