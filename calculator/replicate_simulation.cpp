// Runs both multiple-step enumerations on a freshly reset record and reports
// their four sums, the homozygote first.
#include "calculator/replicate_simulation.h"

#include "calculator/reliability_ranges.h"
#include "common/results_log.h"
#include "common/run_ending.h"
#include "model/replicate_enumeration.h"

void run_replicate_simulation(double r1, double r2)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (const char *rejection = reliability_rejection(r1, r2)) {
        reject_input(rejection);
        return;
    }
    if (r.ns < r.ms || r.ns > 20) {
        reject_input("ns should range from ms to 20.\n");
        return;
    }
    if (r.ms < 1 || r.ms > 20) {
        reject_input("ms should range from 1 to 20.\n");
        return;
    }

    reset_replicate_enumeration(r1, r2);
    enumerate_heterozygote(0);
    enumerate_homozygote(0);

    results_log("Simulate the expected number of replicates\nR1 = %0.5lf, R2 = %0.5lf, ms = %ld and ns = %ld;\n\n",
                r1, r2, long(r.ms), long(r.ns));
    results_log("For homozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                r.hom_expected_replicates, r.hom_reliability);
    results_log("For heterozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                r.het_expected_replicates, r.het_reliability);
    finish_run();
}
