// The probability of identity of one locus: that two individuals drawn at
// random from the population share their genotype there, when unrelated (PI)
// and when full siblings (PIsib), from the copies of each allele among the
// typed samples.
//
// With p_i the frequency of allele i and a_k = sum_i p_i^k, under random
// mating:
//   PI    = sum_i p_i^4 + sum_{i<j} (2 p_i p_j)^2 = 2 a_2^2 - a_4
//   PIsib = 0.25 + 0.5 a_2 + 0.5 a_2^2 - 0.25 a_4
// PI from the frequencies of a sample is biased low for small samples; its
// unbiased form (Paetkau, Waits, Clarkson, Craighead & Strobeck 1998,
// Genetics 147:1943-1957, after Kendall & Stuart), with n the allele copies
// typed (two per genotype) and a_k from the sample frequencies, is
//   PI = (n^3 (2 a_2^2 - a_4) - 2 n^2 (a_3 + 2 a_2) + n (9 a_2 + 2) - 6)
//        / ((n - 1)(n - 2)(n - 3)),
// the mean over samples of n copies being exactly 2 a_2^2 - a_4. With x_i
// the copies of allele i and x^(k) = x (x - 1) ... (x - k + 1), the same
// value is
//   PI = (sum_i x_i^(4) + 4 sum_{i<j} x_i^(2) x_j^(2)) / n^(4),
// the chance that four copies drawn without replacement make two genotypes
// alike; it is formed so, from terms none of them negative, where the form
// above cancels its terms to a small difference for a rich locus. PIsib is the
// plug-in form of Evett & Weir (1998), as Waits, Luikart & Taberlet (2001,
// Molecular Ecology 10:249-256) give it; it has no published unbiased form.
#ifndef ORTAVIN_ENGINE_MATCHES_IDENTITY_PROBABILITY_H
#define ORTAVIN_ENGINE_MATCHES_IDENTITY_PROBABILITY_H

#include <cstdint>
#include <vector>

// PI unbiased for the sample of copies (copies[i] of allele i). With fewer
// than 4 copies the unbiased form has no value, and the plug-in form is
// given; 1 when no allele is typed.
double identity_probability(const std::vector<std::int64_t> &copies);

// PIsib from the sample frequencies; 1 when no allele is typed.
double sibling_identity_probability(const std::vector<std::int64_t> &copies);

#endif
