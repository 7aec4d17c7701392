// The scan's grid points: the minimal-approach search and the multiple-step sums
// against their reference forms (every P(E1) with its own powers, the
// exhaustive walk formed afresh at every stop) over a region where the
// reference forms finish, with the same rows; then the whole space, R1 from 1 to 0 and R2
// from 1 to 0.5, at steps 0.05 and 0.01, where only the fast form can run. Each
// whole-space scan is timed once from a cold start, as a user runs it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_timing.h"
#include "scan/grid_scan.h"
#include "tests/reference/minimal_approach_reference.h"
#include "tests/reference/replicate_enumeration_reference.h"

namespace {

std::string rows;

void add_row(double r1, double r2, double het_expected_replicates, double hom_expected_replicates, std::int32_t m,
             std::int32_t n)
{
    char row[128];
    std::snprintf(row, sizeof row, "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n", r1, r2, het_expected_replicates,
                  hom_expected_replicates, long(n), long(m));
    rows += row;
}

void fast_point(double r1, double r2)
{
    grid_point point = scan_grid_point(r1, r2).value();
    add_row(r1, r2, point.sums.het_expected_replicates, point.sums.hom_expected_replicates, point.best.m,
            point.best.n);
}

void direct_point(double r1, double r2)
{
    std::int32_t m = 0, n = 0;
    reference_find_minimal_approach(r1, r2, SCAN_CONFIDENCE, m, n);
    genotype_sums heterozygote = reference_enumerate_heterozygote(m, n, r1);
    genotype_sums homozygote = reference_enumerate_homozygote(m, n, r2);
    add_row(r1, r2, heterozygote.expected_replicates, homozygote.expected_replicates, m, n);
}

std::string scan_rows(const scan_parameters &parameters, void (*point)(double, double))
{
    rows.clear();
    walk_scan_grid(parameters, point);
    return rows;
}

} // namespace

int main()
{
    // A cold start first, so that the whole-space figures include counting the classes.
    bool met = true;
    const double targets[] = {1, 2};
    const scan_parameters whole_space[] = {{1, 0, 1, 0.5, 0.05}, {1, 0, 1, 0.5, 0.01}};
    for (int s = 0; s < 2; s++) {
        double seconds = seconds_per_call([&] { scan_rows(whole_space[s], fast_point); }, 0);
        char what[64];
        std::snprintf(what, sizeof what, "whole space 1 0 1 0.5 at step %g", whole_space[s].step);
        std::printf("%-48s fast %10.3f s  (target under %g s: %s)\n", what, seconds, targets[s],
                    seconds < targets[s] ? "met" : "MISSED");
        met = met && seconds < targets[s];
    }

    const scan_parameters region = {1, 0.7, 1, 0.75, 0.05};
    std::string direct_rows, fast_rows;
    double direct = seconds_per_call([&] { direct_rows = scan_rows(region, direct_point); }, 0);
    double fast = seconds_per_call([&] { fast_rows = scan_rows(region, fast_point); });
    met = report_ratio("grid 1 0.7 1 0.75 0.05", direct, fast, 20) && met;
    if (direct_rows != fast_rows) {
        std::printf("the rows of the fast and the direct scan differ\n");
        met = false;
    }
    return met ? 0 : 1;
}
