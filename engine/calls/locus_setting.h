// What a call needs of each locus besides its replicates: its ms and ns (the
// plan's, or the same for every locus) and, for the posteriors, its R1 and R2
// (the pilot's estimates).
#ifndef ORTAVIN_ENGINE_CALLS_LOCUS_SETTING_H
#define ORTAVIN_ENGINE_CALLS_LOCUS_SETTING_H

#include <cstdint>
#include <optional>

struct locus_setting {
    std::int32_t ms = 0;
    std::int32_t ns = 0;
    std::optional<double> expected_pcrs; // per sample, as the plan expects them
    std::optional<double> r1, r2;        // the pilot's estimates
};

// The greatest ns a call takes: the planner's.
const std::int32_t CALL_MAX_NS = 30;

#endif
