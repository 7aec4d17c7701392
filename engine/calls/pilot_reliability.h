// The R1 or R2 a call takes from a pilot's estimates of a locus: the mean
// a / (a + b) of the pilot's posterior Beta(a, b) where it gives one (a and b
// above 0), else the mean (x + 1/2) / (n + 1) of the Jeffreys posterior of its
// x successes in n replicates (n above 0), else its estimate. Never 0 or 1
// where a posterior or counts are known, at which every replicate the model
// calls impossible would rule a genotype out.
#ifndef ORTAVIN_ENGINE_CALLS_PILOT_RELIABILITY_H
#define ORTAVIN_ENGINE_CALLS_PILOT_RELIABILITY_H

#include <cstdint>
#include <optional>

// What a pilot's row gives of R1 or of R2; each part may be missing.
struct pilot_rate {
    std::optional<double> estimate;
    std::optional<double> posterior_a, posterior_b;
    std::optional<std::int64_t> successes, replicates;
};

// The value as the head comment says; none when the row gives nothing usable.
std::optional<double> call_reliability(const pilot_rate &rate);

#endif
