// Function 6: runs both multiple-step enumerations and reports their four sums,
// the homozygote first.
#include "calculator/multiple_step_report.h"

#include "calculator/reliability_ranges.h"
#include "common/memory_exhaustion.h"
#include "common/results_log.h"
#include "common/run_ending.h"

void run_multiple_step_report(const replicate_run &run)
{
    if (const char *rejection = reliability_rejection(run.r1, run.r2)) {
        reject_input(rejection);
        return;
    }
    if (run.ns < run.ms || run.ns > 20) {
        reject_input("ns should range from ms to 20.\n");
        return;
    }
    if (run.ms < 1 || run.ms > 20) {
        reject_input("ms should range from 1 to 20.\n");
        return;
    }

    std::optional<enumeration_sums> sums = enumerate_replicates(run);
    if (!sums)
        exit_for_lack_of_memory();

    results_log("Simulate the expected number of replicates\nR1 = %0.5lf, R2 = %0.5lf, ms = %ld and ns = %ld;\n\n",
                run.r1, run.r2, long(run.ms), long(run.ns));
    results_log("For homozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums->hom_expected_replicates, sums->hom_reliability);
    results_log("For heterozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums->het_expected_replicates, sums->het_reliability);
    finish_run();
}
