// Probabilities that one approach (n replicates typed, an allele present when it
// shows in at least m of them) calls a genotype correctly, and cheaper estimates
// of them within a known distance. Every function takes the approach as (m, n)
// and then the per-replicate probability, and returns 0 for arguments outside
// its domain (n >= 1, 0 <= r <= 1, m <= n; for P(E2) also m >= 1).
//
//   P(E1), heterozygote called correctly, by the three-outcome model: each
//   replicate shows both alleles (r1) or only one given allele ((1 - r1) / 2
//   each), and both alleles must show in at least m of the n replicates:
//     sum over i + k + j = n, i + k >= m, j + k >= m of
//     (n! / (i! k! j!) * (0.5 - 0.5 r1)^(i + j)) * r1^k
//   P(E1) by the binomial form: at least m of n replicates show both alleles,
//     sum over k = m..n of (C(n, k) * (1 - r1)^(n - k)) * r1^k
//   P(E2), homozygote called correctly: at most m - 1 of n replicates show a
//   false allele, each replicate clean with probability r2,
//     sum over i = n - m + 1..n of (C(n, i) * (1 - r2)^(n - i)) * r2^i
//
// with i and k ascending, each binomial coefficient C(n, k) formed as
// ((n! / k!) / (n - k)!) / 0!, and every power b^e correctly rounded, 0^0 = 1. The sources
// beside this header compute them: correct_call_terms.cpp (the building
// blocks), correct_call_multinomial.cpp, correct_call_binomial.cpp and
// correct_call_estimates.cpp. Each takes the caller's workspace
// (model/model_workspace.h), which keeps the coefficients
// (model/correct_call_coefficients.h), tabulated on first use.
#ifndef ORTAVIN_MODEL_CORRECT_CALL_PROBABILITIES_H
#define ORTAVIN_MODEL_CORRECT_CALL_PROBABILITIES_H

#include <cstdint>

#include "model/correct_call_coefficients.h"

struct model_workspace;

// base raised to a whole exponent (0..100), correctly rounded, with 0 to the
// power 0 taken as 1.
double power_or_one(double base, std::int32_t exponent);

// P(E1) by the three-outcome model; 0 outside the domain.
double prob_e1_multinomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1);

// The powers of one r1 that the three-outcome sums are formed from:
// power_or_one(0.5 - 0.5 * r1, e) and power_or_one(r1, e) for e = 0..max_n.
struct e1_powers {
    double r1;
    std::int32_t max_n;
    double base_powers[CORRECT_CALL_MAX_N + 1];
    double r1_powers[CORRECT_CALL_MAX_N + 1];
};

// Forms the powers for r1 up to max_n (0 <= max_n <= 100).
void prepare_e1_powers(double r1, std::int32_t max_n, e1_powers &powers);

// prob_e1_multinomial(m, n, powers.r1), the same double, without forming the
// powers again when n <= powers.max_n.
double prob_e1_multinomial_from_powers(model_workspace &workspace, std::int32_t m, std::int32_t n,
                                       const e1_powers &powers);

// P(E1) by the binomial form; 0 outside the domain.
double prob_e1_binomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1);

// P(E2); 0 outside the domain.
double prob_e2(model_workspace &workspace, std::int32_t m, std::int32_t n, double r2);

// The powers of one r that the binomial sums are formed from, those of P(E2)
// of r2 and those of P(E1) by the binomial form of r1: power_or_one(1 - r, e)
// and power_or_one(r, e) for e = 0..max_n.
struct binomial_powers {
    double r;
    std::int32_t max_n;
    double q_powers[CORRECT_CALL_MAX_N + 1];
    double r_powers[CORRECT_CALL_MAX_N + 1];
};

// Forms the powers for r up to max_n (0 <= max_n <= 100).
void prepare_binomial_powers(double r, std::int32_t max_n, binomial_powers &powers);

// prob_e2(m, n, powers.r), the same double, without forming the powers again
// when n <= powers.max_n.
double prob_e2_from_powers(model_workspace &workspace, std::int32_t m, std::int32_t n, const binomial_powers &powers);

// prob_e1_binomial(m, n, powers.r), the same double, without forming the
// powers again when n <= powers.max_n.
double prob_e1_binomial_from_powers(model_workspace &workspace, std::int32_t m, std::int32_t n,
                                    const binomial_powers &powers);

// Every estimate differs from the probability it estimates by less than this.
const double CORRECT_CALL_ESTIMATE_ERROR = 1e-10;

// Estimates of the three probabilities, with the same arguments: the same terms
// in the same order, every power formed by plain multiplications.
// 0 wherever the probability is 0 for being outside its domain.
double estimate_prob_e1_multinomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1);
double estimate_prob_e1_binomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1);
double estimate_prob_e2(model_workspace &workspace, std::int32_t m, std::int32_t n, double r2);

#endif
