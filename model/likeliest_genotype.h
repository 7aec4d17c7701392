// The most probable genotype of a sample-locus under a joint fit
// (model/joint_rate_fit.h), and its posterior probability.
//
// The fit's classes (model/genotype_classes.h) have posteriors w_c; a class of
// two alleles of U is one genotype, the others are spread over the alleles of
// the locus that the sample-locus does not show, in proportion to their prior:
//   (a, x):  w_(a, unseen) p_x / P_out,                         x outside U;
//   (x, x):  w_unseen p_x (F + (1 - F) p_x) / (F P_out + (1 - F) P_out^2);
//   (x, y):  w_unseen 2 p_x p_y (1 - F) / (F P_out + (1 - F) P_out^2),
// P_out the sum of p outside U. Within a class the likeliest genotypes take the
// most frequent unseen alleles, so the largest of these few is the genotype of
// largest posterior. Ties go to the class listed first, and within it to the
// lower allele indexes.
#ifndef ORTAVIN_MODEL_LIKELIEST_GENOTYPE_H
#define ORTAVIN_MODEL_LIKELIEST_GENOTYPE_H

#include "model/joint_rate_fit.h"

struct likeliest_genotype {
    int first = -1; // allele indexes of the locus, first <= second; -1 without amplified replicates
    int second = -1;
    double probability = 0;
};

// Of a sample-locus with amplified replicates, under the locus's fitted
// parameters, from its classes' posteriors there (class_posteriors, or
// weigh_at_rates of model/joint_rate_fit.h).
likeliest_genotype likeliest_genotype_of(const sample_locus_classes &sample, const locus_parameters &parameters,
                                         const std::vector<double> &weights);

#endif
