// Runs both multiple-step enumerations on a freshly reset record and reports
// their four sums, the homozygote first.
#include "calculator/replicate_simulation.h"

#include "calculator/reliability_ranges.h"
#include "common/results_log.h"
#include "common/run_ending.h"
#include "model/replicate_enumeration.h"

const char *replicate_simulation_rejection(const replicate_simulation_request &request)
{
    if (const char *rejection = reliability_rejection(request.r1, request.r2))
        return rejection;
    // ns is tested against ms before ms has been checked itself. With ms = 0 and ns = 5 this test
    // passes and the next one refuses ms; with ms = 8 and ns = 5 the message is about ns.
    if (request.ns < request.ms || request.ns > 20)
        return "ns should range from ms to 20.\n";
    if (request.ms < 1 || request.ms > 20)
        return "ms should range from 1 to 20.\n";
    return nullptr;
}

replicate_simulation_result write_replicate_simulation(const replicate_simulation_request &request)
{
    // The enumerations take no request: they work on this shared record, so ms, ns and the reset
    // must be in place before either runs.
    replicate_enumeration_record &r = replicate_enumeration;
    r.ms = request.ms;
    r.ns = request.ns;
    reset_replicate_enumeration(request.r1, request.r2);
    enumerate_heterozygote(0);
    enumerate_homozygote(0);
    // The sums are read only after both enumerations. The initializer is positional and follows
    // the struct, homozygote first, although the heterozygote is enumerated first.
    const replicate_simulation_result sums = {r.hom_expected_replicates, r.hom_reliability,
                                              r.het_expected_replicates, r.het_reliability};

    results_log("Simulate the expected number of replicates\nR1 = %0.5lf, R2 = %0.5lf, ms = %ld and ns = %ld;\n\n",
                request.r1, request.r2, long(request.ms), long(request.ns));
    results_log("For homozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums.hom_expected_replicates, sums.hom_reliability);
    results_log("For heterozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums.het_expected_replicates, sums.het_reliability);
    close_report();
    return sums;
}

void run_replicate_simulation(double r1, double r2)
{
    // The request takes ms and ns from the record, so write_replicate_simulation stores the same
    // two values back. A rejected request leaves the record unchanged.
    const replicate_simulation_request request = {r1, r2, replicate_enumeration.ms, replicate_enumeration.ns};
    if (const char *rejection = replicate_simulation_rejection(request)) {
        reject_input(rejection);
        return;
    }
    write_replicate_simulation(request);
    finish_run();
}
