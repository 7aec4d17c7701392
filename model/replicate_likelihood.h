// The probability of what one PCR replicate shows, given the true genotype of
// its sample at a locus, and what the replicates of a sample-locus say about
// that genotype.
//
// Alleles of one locus are indexed 0 .. K - 1 (K = allele_count); an allele
// that is none of them (a "new" one) is index K. A replicate is the sorted,
// distinct allele indexes it showed; an empty one is a failed PCR, with
// probability 1 under every genotype: it carries no information.
//
// Of a replicate's alleles S, those of the genotype are its true part T, the
// rest its extra alleles X. The model:
//   heterozygote (i, j):  S = {i, j} with R1, {i} or {j} with (1 - R1) / 2 each;
//   homozygote (i, i):    S = {i} with R2, {i, f} with (1 - R2) s_f / (1 - s_i)
//                         for f != i, s the locus's false-allele distribution
//                         (s_f for allele f, s_K for a new allele).
// Outcomes the model has no room for are kept possible, each extra allele
// standing for an unmodelled stray one with the small probability
// STRAY_ALLELE_PROBABILITY (epsilon), so that no table is impossible under every
// genotype:
//   heterozygote, |X| >= 1:         the above for T, times epsilon^|X|;
//   homozygote, T = {i}, |X| >= 2:  (1 - R2) sum_{f in X} s_f / (1 - s_i) times
//                                   epsilon^(|X| - 1) (one false allele, the
//                                   others stray);
//   T empty (every allele of the genotype dropped, only others shown):
//                                   epsilon^|S|, under every genotype alike.
// So a third allele beside a heterozygote's two is counted as both alleles
// shown and one stray allele; beside a homozygote's one, as a false allele and
// a stray one.
//
// Genotype priors from allele frequencies p and an inbreeding coefficient F
// (the chance that the two alleles are one ancestral copy):
//   P(i, i) = p_i (F + (1 - F) p_i),   P(i, j) = 2 p_i p_j (1 - F)  for i < j,
// listed in the order (0,0), (0,1), ..., (0,K-1), (1,1), (1,2), ... .
#ifndef ORTAVIN_MODEL_REPLICATE_LIKELIHOOD_H
#define ORTAVIN_MODEL_REPLICATE_LIKELIHOOD_H

#include <vector>

struct typing_rates {
    double r1; // P(a replicate of a heterozygote shows both alleles)
    double r2; // P(a replicate of a homozygote shows its allele alone)
};

constexpr double STRAY_ALLELE_PROBABILITY = 1e-3;

// How a replicate reads under one genotype: which term of the model above it
// is, and the extra alleles that are stray (not the homozygote's one false allele).
enum replicate_reading {
    BOTH_SHOWN,      // heterozygote, both alleles (R1)
    ONE_SHOWN,       // heterozygote, one allele ((1 - R1) / 2)
    ALLELE_ALONE,    // homozygote, its allele alone (R2)
    FALSE_ALLELE,    // homozygote, its allele and a false one (1 - R2)
    NONE_OF_THEM,    // no allele of the genotype (epsilon^|S|)
    FAILED_PCR,      // nothing shown (1)
};
struct replicate_outcome {
    replicate_reading reading;
    int stray_alleles; // the epsilon factors beside the term
};

replicate_outcome read_replicate(int first, int second, const std::vector<int> &shown);

// P(shown | genotype (first, second), first <= second): the model above.
double replicate_probability(const typing_rates &rates, const std::vector<double> &false_allele_share,
                             int first, int second, const std::vector<int> &shown);

// The K (K + 1) / 2 genotype priors, in genotype_index order.
std::vector<double> genotype_priors(const std::vector<double> &frequencies, double inbreeding);

// The place of genotype (first, second), first <= second, among K alleles' genotypes.
int genotype_index(int first, int second, int allele_count);

// The posterior of every genotype, in genotype_index order, given one
// sample-locus's replicates. Summed in logarithms, so that many replicates
// never underflow; all zeros where no genotype of positive prior can show them.
std::vector<double> genotype_posteriors(const typing_rates &rates, const std::vector<double> &false_allele_share,
                                        const std::vector<double> &priors, int allele_count,
                                        const std::vector<std::vector<int>> &replicates);

#endif
