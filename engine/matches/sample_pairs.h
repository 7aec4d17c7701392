// Every pair of samples compared over the loci typed in both: how many loci
// that is, at how many their genotypes differ, and the likelihood ratios of
// one individual against two unrelated ones and against two full siblings,
// the products of the loci's (engine/matches/locus_likelihood_ratio.h), the loci taken
// as independent.
#ifndef ORTAVIN_ENGINE_MATCHES_SAMPLE_PAIRS_H
#define ORTAVIN_ENGINE_MATCHES_SAMPLE_PAIRS_H

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/matches/locus_likelihood_ratio.h"
#include "engine/matches/typed_samples.h"
#include "engine/matches/locus_typing_errors.h"

struct match_model {
    std::vector<locus_match_model> loci;
    std::vector<std::vector<genotype_belief>> beliefs; // [sample][locus], for the typed ones
};

// The model of every locus from the samples' allele frequencies and rates
// (one per locus), and the belief of every typed genotype, with its
// posterior where posteriors (empty, or [sample][locus]) gives one.
match_model prepare_match_model(const typed_samples &samples, const std::vector<locus_typing_errors> &rates,
                                const std::vector<std::vector<double>> &posteriors);

struct sample_pair {
    std::size_t first = 0, second = 0; // samples, first < second
    int compared = 0, mismatches = 0;
    double log10_lr = 0;         // against two unrelated individuals; 0 where no locus is compared
    double log10_lr_sibling = 0; // against two full siblings
};

sample_pair compare_samples(const typed_samples &samples, const match_model &model, std::size_t first,
                            std::size_t second);

// Calls each with every pair, first < second, in the order of the table.
void each_sample_pair(const typed_samples &samples, const match_model &model,
                      const std::function<void(const sample_pair &)> &each);

// The loci, in the table's order, at which the two samples' genotypes differ.
std::vector<std::size_t> mismatching_loci(const typed_samples &samples, std::size_t first, std::size_t second);

#endif
