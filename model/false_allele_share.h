// The false-allele distribution s of a locus that maximises the joint fit's
// expected complete log-likelihood (model/joint_rate_fit.h) with its prior.
//
// A homozygote (a, a)'s replicate that shows the false allele f has
// probability (1 - R2) s_f / (1 - s_a): f is drawn from s without a. Given the
// expected counts n_f of false alleles f and m_a of false-allele replicates of
// homozygotes of a, and the prior Dirichlet(c + 1) (c = FALSE_ALLELE_PSEUDO_COUNT
// pseudo-counts of each of the K + 1 categories, the last a new allele), s
// maximises
//   Q(s) = sum_f (n_f + c) log s_f - sum_a m_a log (1 - s_a),   sum_f s_f = 1.
// The second sum is convex, so Q has no closed-form maximiser; it is found by
// minorisation-maximisation: -log (1 - s) lies above its tangent at the current
// s^t, and the maximiser of the minorant
//   sum_f (n_f + c) log s_f + sum_a m_a s_a / (1 - s^t_a)
// is s_f = (n_f + c) / (lambda - w_f), w_f = m_f / (1 - s^t_f), with the
// lambda > max w where these sum to 1 (found by Newton's method from below,
// where the sum, convex and falling in lambda, is above 1). Each step raises
// Q; the steps repeat until s changes by less than 1e-15 in every category.
// Only the four IEEE operations: the same bits on every platform.
#ifndef ORTAVIN_MODEL_FALSE_ALLELE_SHARE_H
#define ORTAVIN_MODEL_FALSE_ALLELE_SHARE_H

#include <vector>

constexpr double FALSE_ALLELE_PSEUDO_COUNT = 0.5;

// counts n (K + 1), beside m (K + 1, the last 0), from the current s (K + 1, each
// in (0, 1)).
std::vector<double> most_likely_false_share(const std::vector<double> &counts, const std::vector<double> &beside,
                                            std::vector<double> share);

#endif
