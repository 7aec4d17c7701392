// Probabilities that one approach (n replicates, an allele present when it shows
// in at least m of them) calls a genotype correctly.
#ifndef ORTAVIN_MODEL_CORRECT_CALL_PROBABILITIES_H
#define ORTAVIN_MODEL_CORRECT_CALL_PROBABILITIES_H

#include <cstdint>

#include "model/coefficient_tables.h"

// base raised to exponent, with 0 to the power 0 taken as 1.
double power_or_one(double base, double exponent);

// n! / i! / k! / j!, divided left to right, from factorial_at.
double multinomial_coefficient(std::int32_t n, std::int32_t i, std::int32_t k, std::int32_t j);

// Tabulates the coefficient quotients for every n up to 100. Must run once after
// the factorial table is filled and before the first probability is asked for.
void prepare_coefficient_tables();

// P(E1), heterozygote called correctly, by the three-outcome model: each
// replicate shows both alleles (r1) or only one given allele ((1 - r1) / 2 each);
// both alleles must show in at least m of n replicates. 0 outside the domain.
double prob_e1_multinomial(std::int32_t n, std::int32_t m, double r1);

// The powers of one r1 that the three-outcome sums are formed from:
// power_or_one(0.5 - 0.5 * r1, e) and power_or_one(r1, e) for e = 0..max_n.
struct e1_powers {
    double r1;
    std::int32_t max_n;
    double base_powers[COEFFICIENT_TABLE_MAX_N + 1];
    double r1_powers[COEFFICIENT_TABLE_MAX_N + 1];
};

// Forms the powers for r1 up to max_n (0 <= max_n <= 100).
void prepare_e1_powers(double r1, std::int32_t max_n, e1_powers &powers);

// prob_e1_multinomial(n, m, powers.r1), the same double, without forming the
// powers again when n <= powers.max_n.
double prob_e1_multinomial_from_powers(std::int32_t n, std::int32_t m, const e1_powers &powers);

// P(E1) by the binomial form: at least m of n replicates show both alleles.
// 0 outside the domain.
double prob_e1_binomial(std::int32_t m, std::int32_t n, double r1);

// P(E2), homozygote called correctly: at most m - 1 of n replicates show a
// false allele, each replicate clean with probability r2. 0 outside the domain.
double prob_e2(std::int32_t m, std::int32_t n, double r2);

#endif
