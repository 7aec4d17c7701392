// The grid walk and its rows.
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
// about 3 * 10^14 partial sequences.
#include "scan/grid_scan.h"

#include <cstdint>

#include "common/memory_exhaustion.h"
#include "common/results_log.h"
#include "common/run_ending.h"
#include "model/enumeration_caches.h"
#include "model/replicate_aggregated_enumeration.h"
#include "model/replicate_class_counts.h"

namespace {

// The most partial sequences for which the exhaustive walk is run.
const std::int64_t EXHAUSTIVE_WALK_LIMIT = 100000;

// Each row goes to the results file and the console as soon as it is made; they
// write rows out in batches of whole lines within a twentieth of a second (a
// terminal shows each row at once), so a long scan shows its progress, through
// a pipe too, and one that is interrupted keeps every row it has shown.
scan_row write_grid_row(double r1, double r2)
{
    std::optional<grid_point> point = scan_grid_point(r1, r2);
    if (!point)
        exit_for_lack_of_memory();
    const enumeration_sums &sums = point->sums;
    results_log("%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n", r1, r2, sums.het_expected_replicates,
                sums.hom_expected_replicates, long(point->best.n), long(point->best.m));
    return {r1, r2, *point};
}

} // namespace

void walk_scan_grid(const scan_parameters &p, const std::function<void(double r1, double r2)> &visit)
{
    double r1 = p.r1_max;
    while (r1 >= p.r1_min - 1e-6) {
        double r2 = p.r2_max;
        while (r2 >= p.r2_min - 1e-6) {
            visit(r1 < 0 ? 0.0 : r1, r2);
            r2 = r2 - p.step;
        }
        r1 = r1 - p.step;
    }
}

std::optional<grid_point> scan_grid_point(double r1, double r2)
{
    approach best = find_minimal_approach(r1, r2, SCAN_CONFIDENCE);
    const run_limits run = {best.m, best.n};
    const class_counts *heterozygote_counts = heterozygote_class_counts(run);
    const class_counts *homozygote_counts = homozygote_class_counts(run);
    if (heterozygote_counts == nullptr || homozygote_counts == nullptr)
        return std::nullopt;
    std::optional<genotype_sums> heterozygote = heterozygote_counts->partial_sequences <= EXHAUSTIVE_WALK_LIMIT
                                                    ? enumerate_heterozygote(run.ms, run.ns, r1)
                                                    : aggregate_heterozygote(run.ms, run.ns, r1);
    std::optional<genotype_sums> homozygote = homozygote_counts->partial_sequences <= EXHAUSTIVE_WALK_LIMIT
                                                  ? enumerate_homozygote(run.ms, run.ns, r2)
                                                  : aggregate_homozygote(run.ms, run.ns, r2);
    if (!heterozygote || !homozygote)
        return std::nullopt;
    return grid_point{best, {heterozygote->expected_replicates, heterozygote->reliability,
                             homozygote->expected_replicates, homozygote->reliability}};
}

void write_grid_scan(const scan_parameters &p, const std::function<void(const scan_row &row)> &each_row)
{
    results_log("Calculate the estimated number of replicates of multiple-steps method:\n"
                "R1_max = %0.5lf, R1_min = %0.5lf, R2_max = %0.5lf, R2_min = %0.5lf, Increasement = %0.5lf\n\n",
                p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
    results_log("R1\tR2\tEstimated number of replicates of heterozygotes\t"
                "Estimated number of replicates of Homozygotes\tns\tms\n");
    walk_scan_grid(p, [&each_row](double r1, double r2) { each_row(write_grid_row(r1, r2)); });
    close_report();
}
