// The grid walk, and what one grid point gives.
//
// Each grid value is the previous one less the step interval, so the values
// carry the rounding of the repeated subtractions (0.9 less 0.05 twice prints as
// 0.80000 but lies just below 0.8), and the tolerance of 1e-6 below the minimum
// keeps a last value that these roundings have brought slightly under it. With
// R1_min = 0 that last R1 can be a rounding error below 0 (0.3 down by 0.1 gives
// about -2.8e-17), where no probability is defined; that grid point is the
// R1 = 0 the user asked for and is scanned at exactly 0.
//
// For each point the multiple-step sums come from the exhaustive walk while it
// stays small, and from the class counts beyond, where the walk would visit up to
// about 3 * 10^14 partial sequences. Either way the expected replicates are
// reported with the exact sum's five decimals.
#include "scan/grid_scan.h"

#include <cstdint>

#include "model/enumeration_caches.h"
#include "model/replicate_aggregated_enumeration.h"
#include "model/replicate_class_counts.h"
#include "model/reported_expected_replicates.h"

namespace {

// The most partial sequences for which the exhaustive walk is run.
const std::int64_t EXHAUSTIVE_WALK_LIMIT = 100000;

} // namespace

void walk_grid_side(const scan_parameters &p, grid_side side, const std::function<void(double value)> &visit)
{
    const double max = side == R1_SIDE ? p.r1_max : p.r2_max;
    const double min = side == R1_SIDE ? p.r1_min : p.r2_min;
    double value = max;
    while (value >= min - 1e-6) {
        visit(value < 0 ? 0.0 : value);
        value = value - p.step;
    }
}

void walk_scan_grid(const scan_parameters &p, const std::function<void(double r1, double r2)> &visit)
{
    walk_grid_side(p, R1_SIDE, [&](double r1) { walk_grid_side(p, R2_SIDE, [&](double r2) { visit(r1, r2); }); });
}

std::int64_t grid_point_count(const scan_parameters &p)
{
    std::int64_t points = 1;
    for (grid_side side : {R1_SIDE, R2_SIDE}) {
        std::int64_t values = 0;
        walk_grid_side(p, side, [&](double) { values++; });
        points *= values;
    }
    return points;
}

// The sums of one half, the expected replicates as reported
// (model/reported_expected_replicates.h).
static std::optional<genotype_sums> reported_sums(genotype_half half, run_limits run, double r,
                                                  std::optional<genotype_sums> sums, sum_order order)
{
    if (!sums)
        return std::nullopt;
    std::optional<double> expected = reported_expected_replicates(half, run, r, sums->expected_replicates, order);
    if (!expected)
        return std::nullopt;
    return genotype_sums{*expected, sums->reliability};
}

std::optional<genotype_sums> scan_heterozygote_sums(run_limits run, double r1)
{
    const class_counts *counts = heterozygote_class_counts(run);
    if (counts == nullptr)
        return std::nullopt;
    if (counts->partial_sequences <= EXHAUSTIVE_WALK_LIMIT)
        return reported_sums(HETEROZYGOTE_HALF, run, r1, enumerate_heterozygote(run.ms, run.ns, r1), WALK_ORDER);
    return reported_sums(HETEROZYGOTE_HALF, run, r1, aggregate_heterozygote(run.ms, run.ns, r1), CLASS_ORDER);
}

std::optional<genotype_sums> scan_homozygote_sums(run_limits run, double r2)
{
    const class_counts *counts = homozygote_class_counts(run);
    if (counts == nullptr)
        return std::nullopt;
    if (counts->partial_sequences <= EXHAUSTIVE_WALK_LIMIT)
        return reported_sums(HOMOZYGOTE_HALF, run, r2, enumerate_homozygote(run.ms, run.ns, r2), WALK_ORDER);
    return reported_sums(HOMOZYGOTE_HALF, run, r2, aggregate_homozygote(run.ms, run.ns, r2), CLASS_ORDER);
}

std::optional<grid_point> scan_grid_point(double r1, double r2)
{
    return plan_grid_point(r1, r2, SCAN_CONFIDENCE);
}

std::optional<grid_point> plan_grid_point(double r1, double r2, double confidence)
{
    approach best = find_minimal_approach(r1, r2, confidence);
    const run_limits run = {best.m, best.n};
    std::optional<genotype_sums> heterozygote = scan_heterozygote_sums(run, r1);
    std::optional<genotype_sums> homozygote = scan_homozygote_sums(run, r2);
    if (!heterozygote || !homozygote)
        return std::nullopt;
    return grid_point{best, {heterozygote->expected_replicates, heterozygote->reliability,
                             homozygote->expected_replicates, homozygote->reliability}};
}
