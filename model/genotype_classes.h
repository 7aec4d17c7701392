// The genotypes of one sample-locus gathered into the few classes its
// replicates can tell apart, each with how its replicates read under it
// (model/replicate_likelihood.h), so that a fit computes the likelihood of a
// sample-locus from counts instead of over every genotype of the locus.
//
// Of a locus's K alleles, the u that the replicates show (the set U) make the
// classes (a, b) for a <= b in U; every allele x outside U reads alike, so the
// genotypes (a, x) for x outside U form one class "a with an unseen allele",
// and the genotypes with both alleles outside U one more, "unseen": under it
// each replicate shows none of the genotype's alleles. So u (u + 1) / 2 + u + 1
// classes stand for the K (K + 1) / 2 genotypes; their priors add up to
//   (a, x unseen):   2 p_a (1 - F) P_out,
//   unseen:          F P_out + (1 - F) P_out^2,      P_out = 1 - sum_{u in U} p_u.
// A replicate's reading under a class depends on the data alone; only the
// false-allele chances of a homozygote's false alleles depend on the false-allele
// distribution, and those replicates are kept by pattern.
#ifndef ORTAVIN_MODEL_GENOTYPE_CLASSES_H
#define ORTAVIN_MODEL_GENOTYPE_CLASSES_H

#include <vector>

// The alleles one or more replicates showed (sorted, distinct indexes), and
// how many did.
struct replicate_pattern {
    std::vector<int> shown;
    double replicates;
};

// An allele of a class that is none of U's.
constexpr int UNSEEN_ALLELE = -1;

struct genotype_class {
    int first = UNSEEN_ALLELE; // an allele of U, or UNSEEN_ALLELE (then second is too)
    int second = UNSEEN_ALLELE; // >= first, or UNSEEN_ALLELE
    // Replicates by reading (model/replicate_likelihood.h).
    double both_shown = 0, one_shown = 0, allele_alone = 0, false_allele = 0;
    double stray_alleles = 0;         // epsilon factors, over its replicates
    std::vector<int> false_patterns;  // the patterns read as FALSE_ALLELE, by index
};

struct sample_locus_classes {
    std::vector<replicate_pattern> patterns; // amplified replicates only
    std::vector<int> shown_alleles;          // U, ascending
    std::vector<genotype_class> classes;     // (a, b) of U, then (a, unseen), then unseen
};

// The classes of a sample-locus whose amplified replicates show these patterns.
sample_locus_classes classify_genotypes(std::vector<replicate_pattern> patterns);

#endif
