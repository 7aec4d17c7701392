// The likelihood ratio, at one locus, of "two samples come from one
// individual" against "from two unrelated individuals", given the genotypes
// called for them, o1 and o2, and how a call may differ from the true
// genotype G.
//
// A call is read as a replicate is (model/replicate_likelihood.h): a true
// heterozygote is called with one allele lost at the locus's dropout rate d
// = 1 - R1, a true homozygote with a false allele beside its own at the
// false-allele rate f = 1 - R2, the false allele drawn as the alleles are
// frequent, and any other difference as a stray allele of small probability.
// With P(G) the genotype's Hardy-Weinberg frequency from the samples' allele
// frequencies,
//   LR = P(o1, o2 | one individual) / (P(o1) P(o2))
//      = sum_G P(G) P(o1 | G) P(o2 | G) / (P(o1) P(o2))
//      = sum_G post1(G) post2(G) / P(G),
// where post(G) = P(G) P(o | G) / P(o) is the posterior of the true genotype
// given the call. So a mismatch that dropout explains (a heterozygote and a
// homozygote of one of its alleles) costs about d, one that only a stray
// allele explains about that allele's small probability, and a match gains
// about 1 / P(G).
//
// Where the caller gives the posterior of a call (how sure the genotype is,
// from its replicates), that is post(o), and the rest, 1 - post(o), is spread
// over the other genotypes as the locus's rates spread it: post = a post_m +
// b delta_o, with post_m the rates' posterior, a = (1 - post(o)) /
// (1 - post_m(o)) and b = post(o) - a post_m(o). The sum over G of the
// products of the rates' posteriors is formed once for each two calls seen
// at the locus, so that a pair of samples costs four terms.
#ifndef ORTAVIN_ENGINE_MATCHES_LOCUS_LIKELIHOOD_RATIO_H
#define ORTAVIN_ENGINE_MATCHES_LOCUS_LIKELIHOOD_RATIO_H

#include <cstddef>
#include <vector>

#include "engine/matches/typed_samples.h"
#include "engine/matches/locus_typing_errors.h"

// What the likelihood ratios of one locus need.
struct locus_match_model {
    std::size_t alleles = 0;
    std::vector<double> frequencies;
    std::vector<double> priors;                  // P(G), in genotype_index order
    std::vector<int> call_of;                    // the distinct call of each genotype, -1 for one not called
    std::vector<int> calls;                      // the genotype of each distinct call
    std::vector<locus_genotype> called;          // and its alleles
    std::vector<std::vector<double>> posteriors; // the rates' post(G) of each distinct call
    std::vector<double> shared;                  // [c1 * calls + c2]: sum_G post_c1(G) post_c2(G) / P(G)
    std::vector<std::vector<double>> copies;     // the mean copies of each allele under post_c, per distinct call
};

// The model of a locus whose alleles have the given frequencies (each above
// 0), typed with rates, for the calls seen there.
locus_match_model locus_model(const std::vector<double> &frequencies, const locus_typing_errors &rates,
                              const std::vector<locus_genotype> &calls);

// What is believed of one sample's true genotype at the locus: a post_m of
// its call plus b at the call itself.
struct genotype_belief {
    int call = -1; // index of the distinct call
    double a = 1, b = 0;
};

// The belief of a call, from the rates alone (posterior NaN) or with the
// posterior of the call given.
genotype_belief belief_of(const locus_match_model &model, const locus_genotype &call, double posterior);

// LR at the locus for two samples' beliefs.
double locus_likelihood_ratio(const locus_match_model &model, const genotype_belief &first,
                              const genotype_belief &second);

// The ratio of full siblings against two unrelated individuals at the locus,
// given LR, the ratio of one individual (locus_likelihood_ratio).
double locus_sibling_ratio(const locus_match_model &model, const genotype_belief &first,
                           const genotype_belief &second, double same_ratio);

#endif
