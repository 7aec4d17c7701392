// The plan at (R1, R2) and the choice of summation. The walk's cost is the
// number of partial sequences it visits, which the class counts of the run give
// exactly; beyond EXHAUSTIVE_WALK_LIMIT the class counts are summed instead.
#include "model/approach_plan.h"

#include <cstdint>

#include "model/model_workspace.h"
#include "model/replicate_aggregated_enumeration.h"
#include "model/replicate_class_counts.h"

namespace {

// The most partial sequences for which a plan runs the exhaustive walk.
const std::int64_t EXHAUSTIVE_WALK_LIMIT = 100000;

// The sums of a half as its summation forms them, before the reported digits.
std::optional<genotype_sums> formed_half_sums(model_workspace &workspace, genotype_half half, run_limits run, double r,
                                              summation by)
{
    // Only the homozygote walk runs without the workspace. The other three summations take it, so
    // r must already be the probability that belongs to half: nothing here checks that R1 goes
    // with the heterozygote and R2 with the homozygote.
    if (half == HETEROZYGOTE_HALF)
        return by == WALK_SUMMATION ? enumerate_heterozygote(workspace, run.ms, run.ns, r)
                                    : aggregate_heterozygote(workspace, run.ms, run.ns, r);
    if (by == WALK_SUMMATION)
        return enumerate_homozygote(run.ms, run.ns, r);
    return aggregate_homozygote(workspace, run.ms, run.ns, r);
}

} // namespace

// The choice rests on half and run alone, not on r, so it holds for every probability at the same
// ms and ns. The two halves of one run are counted separately and may be summed differently.
std::optional<summation> planned_summation(model_workspace &workspace, genotype_half half, run_limits run)
{
    const class_counts *counts =
        half == HETEROZYGOTE_HALF ? heterozygote_class_counts(workspace, run) : homozygote_class_counts(workspace, run);
    if (counts == nullptr)
        return std::nullopt;
    // The limit itself still walks: 100000 partial sequences give WALK_SUMMATION, 100001 give
    // CLASS_SUMMATION.
    return counts->partial_sequences <= EXHAUSTIVE_WALK_LIMIT ? WALK_SUMMATION : CLASS_SUMMATION;
}

std::optional<genotype_sums> half_sums(model_workspace &workspace, genotype_half half, run_limits run, double r,
                                       summation by)
{
    std::optional<genotype_sums> sums = formed_half_sums(workspace, half, run, r, by);
    if (!sums)
        return std::nullopt;
    // The order must name the summation that formed sums, since the two round differently; keep
    // this mapping in step with formed_half_sums.
    const sum_order order = by == WALK_SUMMATION ? WALK_ORDER : CLASS_ORDER;
    std::optional<double> expected =
        reported_sum(workspace, EXPECTED_REPLICATES, half, run, r, sums->expected_replicates, order);
    std::optional<double> reliability = reported_sum(workspace, RELIABILITY, half, run, r, sums->reliability, order);
    // One failed sum discards the other too, so a caller gets both reported sums or nullopt.
    if (!expected || !reliability)
        return std::nullopt;
    return genotype_sums{*expected, *reliability};
}

std::optional<genotype_sums> planned_half_sums(model_workspace &workspace, genotype_half half, run_limits run, double r)
{
    std::optional<summation> by = planned_summation(workspace, half, run);
    if (!by)
        return std::nullopt;
    return half_sums(workspace, half, run, r, *by);
}

std::optional<approach_plan> plan_of(model_workspace &workspace, approach best, double r1, double r2)
{
    // NO_APPROACH needs no branch: its m and n pass through as ms and ns like those of an approach
    // that was found.
    const run_limits run = {best.m, best.n};
    std::optional<genotype_sums> heterozygote = planned_half_sums(workspace, HETEROZYGOTE_HALF, run, r1);
    if (!heterozygote)
        return std::nullopt;
    std::optional<genotype_sums> homozygote = planned_half_sums(workspace, HOMOZYGOTE_HALF, run, r2);
    if (!homozygote)
        return std::nullopt;
    // The sums are filled by position, heterozygote before homozygote and expected replicates
    // before reliability; a swapped pair would still compile.
    return approach_plan{best,
                         {heterozygote->expected_replicates, heterozygote->reliability, homozygote->expected_replicates,
                          homozygote->reliability}};
}

std::optional<approach_plan> plan_at(model_workspace &workspace, double r1, double r2, double confidence)
{
    // The confidence steers only the search; the sums depend on it solely through the m and n it
    // leads to.
    return plan_of(workspace, find_minimal_approach(workspace, r1, r2, confidence), r1, r2);
}

std::optional<enumeration_sums> reported_multiple_step_sums(model_workspace &workspace, const replicate_run &run)
{
    const run_limits limits = {run.ms, run.ns};
    // The walk is fixed here, without planned_summation, so EXHAUSTIVE_WALK_LIMIT does not bound
    // the cost and the time grows with the partial sequences of the run. Where a plan would walk
    // both halves as well, the two functions give the same sums.
    std::optional<genotype_sums> heterozygote = half_sums(workspace, HETEROZYGOTE_HALF, limits, run.r1, WALK_SUMMATION);
    if (!heterozygote)
        return std::nullopt;
    std::optional<genotype_sums> homozygote = half_sums(workspace, HOMOZYGOTE_HALF, limits, run.r2, WALK_SUMMATION);
    if (!homozygote)
        return std::nullopt;
    return enumeration_sums{heterozygote->expected_replicates, heterozygote->reliability,
                            homozygote->expected_replicates, homozygote->reliability};
}
