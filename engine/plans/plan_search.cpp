// The exact frontier search of the cheapest plan (engine/plans/plan_search.h).
#include "engine/plans/plan_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

const double LOSS_MARGIN = 1e-12; // in -log p, far beyond the rounding of L products
const double COST_MARGIN = 1e-9;  // relative, far beyond the rounding of the sums
const double NO_PLAN = std::numeric_limits<double>::infinity();

// One step along a locus's hull: from one option to the next more reliable
// one, removing loss of -log p at PCRs per unit of loss removed.
struct hull_step {
    double rate;
    double loss;
    double pcrs;
    std::int32_t locus;
    std::int32_t to; // the place, among the locus's worthwhile options, the step ends at
};

// The steps of the lower convex hull of a locus's worthwhile options in
// (loss, PCRs), cheapest first, at rising rates.
std::vector<hull_step> hull_steps(const std::vector<locus_option> &options, const std::vector<std::int32_t> &worthwhile,
                                  std::int32_t locus)
{
    std::vector<std::int32_t> hull; // places in worthwhile
    auto loss = [&](std::int32_t at) { return -std::log(options[std::size_t(worthwhile[std::size_t(at)])].p_correct); };
    auto pcrs = [&](std::int32_t at) { return options[std::size_t(worthwhile[std::size_t(at)])].expected_pcrs; };
    auto rate = [&](std::int32_t from, std::int32_t to) { return (pcrs(to) - pcrs(from)) / (loss(from) - loss(to)); };
    for (std::int32_t at = 0; at < std::int32_t(worthwhile.size()); at++) {
        while (hull.size() >= 2 && rate(hull[hull.size() - 1], at) <= rate(hull[hull.size() - 2], hull[hull.size() - 1]))
            hull.pop_back();
        hull.push_back(at);
    }
    std::vector<hull_step> steps;
    for (std::size_t h = 1; h < hull.size(); h++)
        steps.push_back({rate(hull[h - 1], hull[h]), loss(hull[h - 1]) - loss(hull[h]), pcrs(hull[h]) - pcrs(hull[h - 1]),
                         locus, hull[h]});
    return steps;
}

// The relaxation of the loci from one on: their cheapest options' PCRs and
// loss, the least loss they can reach, and all their steps by rising rate
// with the running sums of loss removed and PCRs added.
struct relaxation {
    double cheapest_pcrs = 0;
    double cheapest_loss = 0;
    double least_loss = 0;
    std::vector<hull_step> steps;
    std::vector<double> loss_removed, pcrs_added; // after each step
};

// The fewest PCRs of the relaxation whose loss is at most allowed; NO_PLAN
// when it cannot come that low.
double relaxed_pcrs(const relaxation &r, double allowed)
{
    if (allowed >= r.cheapest_loss)
        return r.cheapest_pcrs;
    if (allowed < r.least_loss)
        return NO_PLAN;
    const double needed = r.cheapest_loss - allowed;
    const std::size_t at = std::size_t(std::lower_bound(r.loss_removed.begin(), r.loss_removed.end(), needed) -
                                       r.loss_removed.begin());
    if (at == r.steps.size())
        return r.cheapest_pcrs + r.pcrs_added.back();
    const double before_loss = at == 0 ? 0 : r.loss_removed[at - 1];
    const double before_pcrs = at == 0 ? 0 : r.pcrs_added[at - 1];
    return r.cheapest_pcrs + before_pcrs + (needed - before_loss) * r.steps[at].rate;
}

// The relaxations of the loci from each on, the last one of no locus.
std::vector<relaxation> relaxations_after(const std::vector<std::vector<locus_option>> &options,
                                          const std::vector<std::vector<std::int32_t>> &worthwhile)
{
    const std::size_t loci = options.size();
    std::vector<relaxation> after(loci + 1);
    for (std::size_t i = loci; i-- > 0;) {
        const std::vector<std::int32_t> &w = worthwhile[i];
        const relaxation &next = after[i + 1];
        relaxation &r = after[i];
        r.cheapest_pcrs = next.cheapest_pcrs + options[i][std::size_t(w.front())].expected_pcrs;
        r.cheapest_loss = next.cheapest_loss - std::log(options[i][std::size_t(w.front())].p_correct);
        r.least_loss = next.least_loss - std::log(options[i][std::size_t(w.back())].p_correct);
        const std::vector<hull_step> own = hull_steps(options[i], w, std::int32_t(i));
        r.steps.resize(next.steps.size() + own.size());
        std::merge(own.begin(), own.end(), next.steps.begin(), next.steps.end(), r.steps.begin(),
                   [](const hull_step &a, const hull_step &b) { return a.rate < b.rate; });
        r.loss_removed.resize(r.steps.size());
        r.pcrs_added.resize(r.steps.size());
        double loss = 0, pcrs = 0;
        for (std::size_t s = 0; s < r.steps.size(); s++) {
            loss += r.steps[s].loss;
            pcrs += r.steps[s].pcrs;
            r.loss_removed[s] = loss;
            r.pcrs_added[s] = pcrs;
        }
    }
    return after;
}

// The relaxation's plan with the step it takes in part taken whole: each
// locus at the end of the last of its steps taken.
std::vector<locus_option> rounded_relaxed_plan(const std::vector<std::vector<locus_option>> &options,
                                               const std::vector<std::vector<std::int32_t>> &worthwhile,
                                               const relaxation &all, double level)
{
    std::vector<std::int32_t> at(options.size(), 0);
    const double needed = all.cheapest_loss + std::log(level) + LOSS_MARGIN;
    double removed = 0;
    for (std::size_t s = 0; s < all.steps.size() && removed < needed; s++) {
        at[std::size_t(all.steps[s].locus)] = all.steps[s].to;
        removed += all.steps[s].loss;
    }
    std::vector<locus_option> choice(options.size());
    for (std::size_t i = 0; i < options.size(); i++)
        choice[i] = options[i][std::size_t(worthwhile[i][std::size_t(at[i])])];
    return choice;
}

// A partial plan's figures, and how it was made: the partial plan of the
// layer before and the option it adds (a place among the worthwhile ones).
struct partial_figures {
    double cost;
    double product;
};
struct partial_origin {
    std::uint32_t parent;
    std::uint32_t option;
};

// The head of one shifted copy of the frontier in the merge.
struct copy_head {
    double cost;
    double product;
    std::uint32_t parent;
    std::uint32_t option;
};

// Later in the merge: dearer, or as dear and less reliable, then by origin.
bool comes_after(const copy_head &a, const copy_head &b)
{
    if (a.cost != b.cost)
        return a.cost > b.cost;
    if (a.product != b.product)
        return a.product < b.product;
    if (a.parent != b.parent)
        return a.parent > b.parent;
    return a.option > b.option;
}

// Everything the search is bounded by.
struct search_bounds {
    double log_level = 0;
    std::vector<std::vector<std::int32_t>> worthwhile;
    std::vector<relaxation> after;
    double cost_bound = NO_PLAN;
};

// The frontier search. With cell 0 exact; with cell c > 0 a partial plan is
// also dropped for one at most c dearer and at least as reliable (the first
// of its cell is the cell's anchor), so the plan found is at most c per locus
// dearer than the cheapest, and the kept plans of a layer lie at least c apart.
study_plan frontier_search(const std::vector<std::vector<locus_option>> &options, const search_bounds &bounds, double cell,
                           double level, std::int64_t most_kept)
{
    const std::size_t loci = options.size();
    const std::vector<std::vector<std::int32_t>> &worthwhile = bounds.worthwhile;
    // Whether a partial plan after locus i can still be completed well enough.
    auto hopeful = [&](std::size_t i, double cost, double product) {
        const double rest = relaxed_pcrs(bounds.after[i + 1], std::log(product) - bounds.log_level + LOSS_MARGIN);
        return rest != NO_PLAN && cost + rest * (1 - COST_MARGIN) <= bounds.cost_bound;
    };

    std::vector<partial_figures> frontier = {{0, 1}}, next;
    std::vector<std::vector<partial_origin>> origins(loci);
    std::int64_t kept = 1;
    std::vector<copy_head> heap;
    for (std::size_t i = 0; i < loci; i++) {
        const std::vector<std::int32_t> &w = worthwhile[i];
        // Each option's copy of the frontier starts at its first hopeful plan.
        heap.clear();
        auto push_from = [&](std::uint32_t s, std::uint32_t o) {
            const locus_option &option = options[i][std::size_t(w[o])];
            for (; s < frontier.size(); s++) {
                const double cost = frontier[s].cost + option.expected_pcrs;
                const double product = frontier[s].product * option.p_correct;
                if (hopeful(i, cost, product)) {
                    heap.push_back({cost, product, s, o});
                    std::push_heap(heap.begin(), heap.end(), comes_after);
                    return;
                }
            }
        };
        for (std::uint32_t o = 0; o < w.size(); o++)
            push_from(0, o);
        next.clear();
        double anchor = 0;
        std::vector<partial_origin> &made = origins[i];
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), comes_after);
            const copy_head head = heap.back();
            heap.pop_back();
            push_from(head.parent + 1, head.option);
            // The merged copies come by rising cost: a plan is kept when more
            // reliable than every cheaper one, and replaces a kept one as dear.
            if (!next.empty() && head.product <= next.back().product)
                continue;
            if (!next.empty() && head.cost <= anchor + cell) {
                next.pop_back();
                made.pop_back();
                kept--;
            }
            if (kept == most_kept) {
                study_plan beyond;
                beyond.beyond_bound = true;
                return beyond;
            }
            if (next.empty() || head.cost > anchor + cell)
                anchor = head.cost;
            next.push_back({head.cost, head.product});
            made.push_back({head.parent, head.option});
            kept++;
        }
        made.shrink_to_fit();
        if (next.empty())
            return study_plan{};
        frontier.swap(next);
    }
    // The cheapest plan that reaches the level: the products rise along the
    // frontier, whose plans all reach the level but for the margin.
    std::size_t at = 0;
    while (at < frontier.size() && frontier[at].product < level)
        at++;
    if (at == frontier.size())
        return study_plan{};
    std::vector<locus_option> choice(loci);
    for (std::size_t i = loci; i > 0; i--) {
        const partial_origin &origin = origins[i - 1][at];
        choice[i - 1] = options[i - 1][std::size_t(worthwhile[i - 1][origin.option])];
        at = origin.parent;
    }
    return plan_of(choice, level);
}

} // namespace

std::vector<std::int32_t> worthwhile_options(const std::vector<locus_option> &options, double level)
{
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < options.size(); i++)
        if (options[i].p_correct >= level)
            order.push_back(std::int32_t(i));
    std::sort(order.begin(), order.end(), [&options](std::int32_t a, std::int32_t b) {
        const locus_option &x = options[std::size_t(a)], &y = options[std::size_t(b)];
        if (x.expected_pcrs != y.expected_pcrs)
            return x.expected_pcrs < y.expected_pcrs;
        if (x.p_correct != y.p_correct)
            return x.p_correct > y.p_correct;
        return a < b;
    });
    std::vector<std::int32_t> kept;
    double best = -1;
    for (std::int32_t i : order)
        if (options[std::size_t(i)].p_correct > best) {
            kept.push_back(i);
            best = options[std::size_t(i)].p_correct;
        }
    return kept;
}

study_plan plan_of(const std::vector<locus_option> &choice, double level)
{
    study_plan plan;
    plan.loci = choice;
    double product = 1;
    double cost = 0;
    for (const locus_option &option : choice) {
        product = product * option.p_correct;
        cost = cost + option.expected_pcrs;
    }
    plan.p_all_correct = product;
    plan.pcrs_per_sample = cost;
    plan.reached = product >= level;
    return plan;
}

study_plan cheapest_uniform_plan(const std::vector<std::vector<locus_option>> &options, double level)
{
    study_plan best;
    if (options.empty())
        return best;
    std::vector<locus_option> choice(options.size());
    for (std::size_t o = 0; o < options[0].size(); o++) {
        for (std::size_t i = 0; i < options.size(); i++)
            choice[i] = options[i][o];
        study_plan plan = plan_of(choice, level);
        if (!plan.reached)
            continue;
        if (!best.reached || plan.pcrs_per_sample < best.pcrs_per_sample ||
            (plan.pcrs_per_sample == best.pcrs_per_sample && plan.p_all_correct > best.p_all_correct))
            best = plan;
    }
    if (!best.reached)
        best = study_plan{};
    return best;
}

study_plan cheapest_plan(const std::vector<std::vector<locus_option>> &options, double level)
{
    const std::size_t loci = options.size();
    if (loci == 0)
        return study_plan{};
    search_bounds bounds;
    bounds.log_level = std::log(level);
    bounds.worthwhile.resize(loci);
    for (std::size_t i = 0; i < loci; i++) {
        bounds.worthwhile[i] = worthwhile_options(options[i], level);
        if (bounds.worthwhile[i].empty())
            return study_plan{};
    }
    bounds.after = relaxations_after(options, bounds.worthwhile);
    if (-bounds.log_level + LOSS_MARGIN < bounds.after[0].least_loss)
        return study_plan{};
    double known_cost = NO_PLAN;
    const study_plan uniform = cheapest_uniform_plan(options, level);
    if (uniform.reached)
        known_cost = uniform.pcrs_per_sample;
    const study_plan rounded = plan_of(rounded_relaxed_plan(options, bounds.worthwhile, bounds.after[0], level), level);
    if (rounded.reached && rounded.pcrs_per_sample < known_cost)
        known_cost = rounded.pcrs_per_sample;
    bounds.cost_bound = known_cost * (1 + COST_MARGIN);
    study_plan plan = frontier_search(options, bounds, 0, level, PLAN_SEARCH_MOST_KEPT / 4);
    if (!plan.beyond_bound)
        return plan;
    // Loci whose options differ by ever smaller steps at one rate make the
    // exact frontier grow without end: search again with cells.
    const double scale = known_cost != NO_PLAN ? known_cost : relaxed_pcrs(bounds.after[0], -bounds.log_level);
    plan = frontier_search(options, bounds, PLAN_SEARCH_TOLERANCE * scale / double(loci), level, PLAN_SEARCH_MOST_KEPT);
    if (plan.reached)
        plan.tolerance = PLAN_SEARCH_TOLERANCE * scale;
    return plan;
}
