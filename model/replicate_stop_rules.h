// When a sequence of the multiple-step method stops, from its depth and counts,
// for the run in the enumeration record. With L = ms - ns + depth - 1 (a count at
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

#include "model/replicate_enumeration.h"

enum stop_rule { GO_ON, STOP, STOP_RELIABLE };

inline stop_rule heterozygote_stop(std::int32_t depth, std::int32_t a, std::int32_t b)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    if (depth < r.ms && depth < r.ns - r.ms + 1)
        return GO_ON;
    if (a >= r.ms && b >= r.ms)
        return STOP_RELIABLE;
    std::int32_t limit = r.ms - r.ns + depth - 1;
    if (a <= limit || b <= limit || depth == r.ns)
        return STOP;
    return GO_ON;
}

inline stop_rule homozygote_stop(std::int32_t depth, std::int32_t z, std::int32_t f)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    if (depth < r.ms && depth < r.ns - r.ms + 1)
        return GO_ON;
    if (z >= r.ms && f >= r.ms)
        return STOP;
    std::int32_t limit = r.ms - r.ns + depth - 1;
    if (f <= limit)
        return STOP_RELIABLE;
    if (z <= limit || depth == r.ns)
        return STOP;
    return GO_ON;
}

// Adds a sequence of length depth and probability p that stops by rule to the
// sums: depth * p to the expected replicates, and p to the reliability when it
// stops reliable. False, adding nothing, when rule is GO_ON.
inline bool add_stopping_sequence(stop_rule rule, std::int32_t depth, double p,
                                  double &expected_replicates, double &reliability)
{
    if (rule == GO_ON)
        return false;
    expected_replicates = expected_replicates + double(depth) * p;
    if (rule == STOP_RELIABLE)
        reliability = reliability + p;
    return true;
}

#endif
