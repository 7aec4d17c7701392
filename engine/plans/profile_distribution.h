// The whole profile of L loci, each called correctly with its own probability
// p_i, independently of the others.
//
// P(all loci correct) = ((1 * p_1) * p_2) * ... * p_L, and the number of loci
// called wrongly has the Poisson-binomial distribution, formed locus by locus:
// after locus i,
//   P_i(k wrong) = P_(i-1)(k wrong) * p_i + P_(i-1)(k - 1 wrong) * (1 - p_i),
// starting from P_0(0 wrong) = 1. Its P(0 wrong) is the product above, the
// same double.
#ifndef ORTAVIN_ENGINE_PLANS_PROFILE_DISTRIBUTION_H
#define ORTAVIN_ENGINE_PLANS_PROFILE_DISTRIBUTION_H

#include <vector>

// P(k loci wrong) for k = 0..L.
std::vector<double> wrong_loci_distribution(const std::vector<double> &p_correct);

// P(at most k loci wrong) for k = 0..L, the running sums of the distribution.
std::vector<double> at_most_wrong(const std::vector<double> &distribution);

#endif
