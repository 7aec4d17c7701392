// The joint fit of a pilot of 100 samples x 15 loci x 4 replicates, simulated
// from real allele frequencies (simulation/study_simulation.h): estimates,
// profile limits and posteriors of every locus and of all loci pooled, against
// a budget of 0.5 s; the consensus counts of the same tally beside it; and
// the fit of each sample (engine/tables/sample_fits.h), per sample.
#include <cstdio>
#include <random>

#include "bench_timing.h"
#include "engine/tables/joint_estimates.h"
#include "engine/tables/reliability_counts.h"
#include "engine/tables/sample_fits.h"
#include "simulated_tally.h"

int main()
{
    published_populations data;
    std::string error;
    if (!read_published_populations(published_allele_counts_path(), data, error)) {
        std::fprintf(stderr, "bench_joint_fit: %s\n", error.c_str());
        return 1;
    }
    std::mt19937_64 random(20270104);
    const simulated_pilot pilot =
        simulate_pilot(data, 100, 4, 15, error_rate_ranges{}, false_allele_kind::either, random);
    const replicate_tally tally = simulated_tally(pilot.rows);
    const double counted = seconds_per_call([&] { keep(double(count_successes(tally, false).all.r1.successes)); });
    const double fitted = seconds_per_call(
        [&] { keep(estimate_jointly(pilot_loci_of(tally, false), 0.95).all.r1.value.lower_limit); }, 2.0);
    std::printf("consensus counts of the same tally: %.3f ms\n", counted * 1e3);
    const pilot_loci loci = pilot_loci_of(tally, false);
    const joint_estimates fit = estimate_jointly(loci, 0.95);
    const double per_sample = seconds_per_call([&] {
        keep(fit_samples(tally, loci, fit.per_locus, {fit.all.r1.value.estimate, fit.all.r2.value.estimate})
                 .front()
                 .likelihood_ratio);
    });
    std::printf("fit of each sample (15 loci): %.2f us per sample\n", per_sample / 100 * 1e6);
    const bool met = report_ratio("joint fit of 100 x 15 x 4 (0.5 s budget)", 0.5, fitted, 1.0);
    return met ? 0 : 1;
}
