// Probabilities that one approach (n replicates, an allele present when it shows
// in at least m of them) calls a genotype correctly.
#ifndef ORTAVIN_MODEL_CORRECT_CALL_PROBABILITIES_H
#define ORTAVIN_MODEL_CORRECT_CALL_PROBABILITIES_H

#include <cstdint>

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

// P(E1) by the binomial form: at least m of n replicates show both alleles.
// 0 outside the domain.
double prob_e1_binomial(std::int32_t m, std::int32_t n, double r1);

// P(E2), homozygote called correctly: at most m - 1 of n replicates show a
// false allele, each replicate clean with probability r2. 0 outside the domain.
double prob_e2(std::int32_t m, std::int32_t n, double r2);

#endif
