#ifndef ORTAVIN_CALCULATOR_REPLICATE_SIMULATION_H
#define ORTAVIN_CALCULATOR_REPLICATE_SIMULATION_H

#include <cstdint>

// Function 6: for R1, R2, ms and ns, the expected number of replicates that the
// multiple-step method types and its reliability, for a homozygote and a heterozygote.
struct replicate_simulation_request {
    double r1, r2;
    std::int32_t ms, ns;
};

// The four sums of the two enumerations.
struct replicate_simulation_result {
    double hom_expected_replicates, hom_reliability;
    double het_expected_replicates, het_reliability;
};

// The message for the first check that fails, in the order R2, R1, ns, ms;
// nullptr when all pass. Accepted: the reliabilities of reliability_rejection,
// ms <= ns <= 20 and 1 <= ms.
const char *replicate_simulation_rejection(const replicate_simulation_request &request);

// Runs both enumerations for a request that has passed and writes the report,
// from its header to the dashes, through results_log; gives back the four sums.
replicate_simulation_result write_replicate_simulation(const replicate_simulation_request &request);

// The run of the interactive dialogue, with the ms and ns that the menu has
// stored in the enumeration record: rejected with a pause, or the report and the
// closing notice with a pause.
void run_replicate_simulation(double r1, double r2);

#endif
