// The sums of the multiple-step enumeration formed from class counts: the same
// quantities as the exhaustive walk, at a cost that grows with ns squared
// instead of threefold per replicate.
#ifndef ORTAVIN_MODEL_REPLICATE_AGGREGATED_ENUMERATION_H
#define ORTAVIN_MODEL_REPLICATE_AGGREGATED_ENUMERATION_H

#include <cstdint>
#include <optional>

#include "model/replicate_stop_rules.h"

struct model_workspace;

// For 1 <= ms <= ns <= 31, the sums enumerate_heterozygote(ms, ns, r1) gives,
// equal to them within rounding; nullopt when the memory for the class counts
// cannot be had.
std::optional<genotype_sums> aggregate_heterozygote(model_workspace &workspace, std::int32_t ms, std::int32_t ns,
                                                    double r1);

// The same for the homozygote, with r2.
std::optional<genotype_sums> aggregate_homozygote(model_workspace &workspace, std::int32_t ms, std::int32_t ns,
                                                  double r2);

#endif
