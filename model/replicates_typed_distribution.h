// How many replicates the multiple-step method types: the probability that a
// run stops after exactly k replicates, k = 1..ns, for one genotype,
//
//   P(k) = sum over the classes that stop at depth k of sequences * P,
//
// from the same class counts (model/replicate_class_counts.h) and the same
// sequence probabilities P as the expected replicates, whose exact value is
// the sum of k P(k). The P(k) add up to 1.
#ifndef ORTAVIN_MODEL_REPLICATES_TYPED_DISTRIBUTION_H
#define ORTAVIN_MODEL_REPLICATES_TYPED_DISTRIBUTION_H

#include <optional>
#include <vector>

#include "model/reported_expected_replicates.h"

// P(k) at index k, k = 0..ns (P(0) = 0), for 1 <= ms <= ns <= 31 and r the
// per-replicate probability of the half (R1 or R2), with the class counts of
// workspace; nullopt when the memory for them cannot be had.
std::optional<std::vector<double>> replicates_typed_distribution(model_workspace &workspace, genotype_half half,
                                                                 run_limits run, double r);

#endif
