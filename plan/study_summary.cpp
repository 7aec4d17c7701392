// The plan, its reported figures, its profile and how sure it is. The sums
// of a locus depend on its R1 and R2 alone, so loci that share them (every
// locus of a uniform study) share one set of sums.
#include "plan/study_summary.h"

#include <map>
#include <tuple>
#include <utility>

#include "plan/profile_distribution.h"

namespace {

using reliability_pair = std::pair<double, double>;

// Appends one entry per (ms, ns), ns outermost. locus_options reads them back by position alone,
// so both functions must keep the same loops and bounds. On false, sums is left part filled.
bool sums_of_every_option(model_workspace &workspace, double r1, double r2, std::vector<enumeration_sums> &sums)
{
    // As (ms, ns), the order is (1,1), (1,2), (2,2), (1,3), (2,3): the option ms = 2, ns = 3 is at
    // index 4.
    for (std::int32_t ns = 1; ns <= PLAN_MAX_NS; ns++)
        for (std::int32_t ms = 1; ms <= ns && ms <= PLAN_MAX_MS; ms++) {
            std::optional<enumeration_sums> run = searched_sums(workspace, ms, ns, r1, r2);
            if (!run)
                return false;
            sums.push_back(*run);
        }
    return true;
}

// The plan's loci with the figures as reported; false when memory lacks.
bool reported_plan(model_workspace &workspace, const std::vector<locus_values> &loci, std::vector<locus_option> &choice)
{
    // The key holds ms and ns too, as only the sums of the chosen option are worked out here. R1
    // and R2 are compared exactly, so loci share sums only when their values are equal to the last
    // bit.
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

} // namespace

// Fills options with one list per locus, in the order of loci. On false, the lists from the
// failing locus onwards are empty, so options must not be searched.
bool locus_options(model_workspace &workspace, const std::vector<locus_values> &loci, std::vector<std::vector<locus_option>> &options)
{
    std::map<reliability_pair, std::vector<enumeration_sums>> known;
    options.assign(loci.size(), {});
    for (std::size_t i = 0; i < loci.size(); i++) {
        const reliability_pair key = {loci[i].r1, loci[i].r2};
        auto found = known.find(key);
        if (found == known.end()) {
            std::vector<enumeration_sums> sums;
            if (!sums_of_every_option(workspace, key.first, key.second, sums))
                return false;
            found = known.emplace(key, std::move(sums)).first;
        }
        // Walks the stored sums in step with the loops below, which repeat those of
        // sums_of_every_option.
        std::size_t at = 0;
        for (std::int32_t ns = 1; ns <= PLAN_MAX_NS; ns++)
            for (std::int32_t ms = 1; ms <= ns && ms <= PLAN_MAX_MS; ms++)
                options[i].push_back(locus_option_of(loci[i], ms, ns, found->second[at++]));
    }
    return true;
}

study_summary summarize_study(model_workspace &workspace, const std::vector<locus_values> &loci, double level)
{
    study_summary summary;
    summary.loci = loci;
    summary.level = level;
    if (!locus_options(workspace, loci, summary.options)) {
        summary.lacked_memory = true;
        return summary;
    }
    study_plan searched = cheapest_plan(summary.options, level);
    summary.beyond_bound = searched.beyond_bound;
    if (!searched.reached) {
        // The product over the loci of each one's highest P(correct): loci whose best options give
        // 0.99 and 0.98 can reach 0.9702 at most.
        double best = 1;
        for (const std::vector<locus_option> &options : summary.options) {
            double most = 0;
            for (const locus_option &option : options)
                most = option.p_correct > most ? option.p_correct : most;
            best = best * most;
        }
        summary.best_p_all_correct = best;
        return summary;
    }
    // A copy, since reported_plan overwrites its figures while the certainty below still needs the
    // loci as the search left them.
    std::vector<locus_option> choice = searched.loci;
    if (!reported_plan(workspace, loci, choice)) {
        summary.lacked_memory = true;
        return summary;
    }
    summary.plan = plan_of(choice, level);
    // The search decides whether the level is reached; the reported figures, worked out anew, do
    // not change that verdict.
    summary.plan.reached = true;
    std::vector<double> p_correct(choice.size());
    for (std::size_t i = 0; i < choice.size(); i++)
        p_correct[i] = choice[i].p_correct;
    summary.wrong_loci = wrong_loci_distribution(p_correct);
    summary.counted = true;
    // One locus without counts is enough to leave the certainty out for the whole study.
    for (const locus_values &locus : loci)
        summary.counted = summary.counted && locus.counted;
    if (!summary.counted)
        return summary;
    // From here on lacked_memory can be true with the plan and wrong_loci already filled. The
    // search for more replicates starts from the probability found first, so it runs only when
    // there is one.
    std::optional<plan_certainty> certainty = plan_reaches_level(workspace, loci, searched.loci, level);
    std::optional<std::int64_t> more;
    if (certainty)
        more = more_replicates_for(workspace, loci, searched.loci, level, WANTED_CERTAINTY, certainty->probability);
    if (!certainty || !more) {
        summary.lacked_memory = true;
        return summary;
    }
    summary.certainty = *certainty;
    summary.more_replicates = *more;
    return summary;
}
