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
// about 3 * 10^14 partial sequences. Either way the expected replicates are
// reported with the exact sum's five decimals.
#include "scan/grid_scan.h"

#include <cstdint>

#include "program/memory_exhaustion.h"
#include "console/number_text.h"
#include "console/progress_line.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "model/enumeration_caches.h"
#include "model/replicate_aggregated_enumeration.h"
#include "model/replicate_class_counts.h"
#include "model/reported_expected_replicates.h"
#include "scan/grid_reuse.h"

namespace {

// The most partial sequences for which the exhaustive walk is run.
const std::int64_t EXHAUSTIVE_WALK_LIMIT = 100000;

// Each row goes to the results file and the console as soon as it is made; they
// write rows out in batches of whole lines within a twentieth of a second (a
// terminal shows each row at once), so a long scan shows its progress, through
// a pipe too, and one that is interrupted keeps every row it has shown. The
// row is "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n" of R1, R2, the two
// expected numbers of replicates, ns and ms, written number by number.
void write_grid_row(double r1, double r2, const grid_point &point)
{
    char row[4 * NUMBER_TEXT_ROOM + 2 * 24];
    char *end = write_fixed5(row, r1);
    *end++ = '\t';
    end = write_fixed5(end, r2);
    *end++ = '\t';
    end = write_fixed5(end, point.sums.het_expected_replicates);
    *end++ = '\t';
    end = write_fixed5(end, point.sums.hom_expected_replicates);
    *end++ = '\t';
    end = write_long(end, long(point.best.n));
    *end++ = '\t';
    end = write_long(end, long(point.best.m));
    *end++ = '\n';
    results_log_text(row, std::size_t(end - row));
}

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
    approach best = find_minimal_approach(r1, r2, SCAN_CONFIDENCE);
    const run_limits run = {best.m, best.n};
    std::optional<genotype_sums> heterozygote = scan_heterozygote_sums(run, r1);
    std::optional<genotype_sums> homozygote = scan_homozygote_sums(run, r2);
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
    progress_start(grid_point_count(p));
    bool complete = scan_grid_points(p, [&each_row](double r1, double r2, const grid_point &point) {
        write_grid_row(r1, r2, point);
        each_row({r1, r2, point});
        progress_row_done();
    });
    if (!complete)
        exit_for_lack_of_memory();
    progress_end();
    close_report();
}
