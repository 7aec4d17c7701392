// When a sequence of the multiple-step method stops, from the run's ms and ns
// and the sequence's depth and counts. With L = ms - ns + depth - 1 (a count at
// most L cannot reach ms any more in the ns - depth replicates still to come),
// and the rules tried only from depth ms or ns - ms + 1 on:
//
//   heterozygote, A and B the replicates that show the first and the second allele:
//     A >= ms and B >= ms            reliable
//     A <= L or B <= L or depth = ns not reliable
//   homozygote, Z and F the replicates without and with a false allele:
//     Z >= ms and F >= ms            not reliable
//     F <= L                         reliable
//     Z <= L or depth = ns           not reliable
#ifndef ORTAVIN_MODEL_REPLICATE_STOP_RULES_H
#define ORTAVIN_MODEL_REPLICATE_STOP_RULES_H

#include <cstdint>

// What the stop rules of a run depend on.
struct run_limits {
    std::int32_t ms; // a count that reaches ms is confirmed
    std::int32_t ns; // the greatest number of replicates typed
};

enum stop_rule { GO_ON, STOP, STOP_RELIABLE };

inline stop_rule heterozygote_stop(run_limits run, std::int32_t depth, std::int32_t a, std::int32_t b)
{
    if (depth < run.ms && depth < run.ns - run.ms + 1)
        return GO_ON;
    if (a >= run.ms && b >= run.ms)
        return STOP_RELIABLE;
    std::int32_t limit = run.ms - run.ns + depth - 1;
    if (a <= limit || b <= limit || depth == run.ns)
        return STOP;
    return GO_ON;
}

inline stop_rule homozygote_stop(run_limits run, std::int32_t depth, std::int32_t z, std::int32_t f)
{
    if (depth < run.ms && depth < run.ns - run.ms + 1)
        return GO_ON;
    if (z >= run.ms && f >= run.ms)
        return STOP;
    std::int32_t limit = run.ms - run.ns + depth - 1;
    if (f <= limit)
        return STOP_RELIABLE;
    if (z <= limit || depth == run.ns)
        return STOP;
    return GO_ON;
}

// The two sums of one genotype: over the stopping sequences, length times
// probability, and the probability of those that stop with the correct call.
struct genotype_sums {
    double expected_replicates;
    double reliability;
};

// Adds a sequence of length depth and probability p that stops by rule to the
// sums: depth * p to the expected replicates, and p to the reliability when it
// stops reliable. False, adding nothing, when rule is GO_ON.
inline bool add_stopping_sequence(stop_rule rule, std::int32_t depth, double p, genotype_sums &sums)
{
    if (rule == GO_ON)
        return false;
    sums.expected_replicates = sums.expected_replicates + double(depth) * p;
    if (rule == STOP_RELIABLE)
        sums.reliability = sums.reliability + p;
    return true;
}

#endif
