// R1 and R2 estimated jointly with the unknown true genotypes, by maximum
// likelihood over them.
//
// Each sample-locus's genotype is drawn from its locus's allele frequencies p
// and inbreeding coefficient F (model/replicate_likelihood.h), which stands for
// a deficit of heterozygotes of any cause, a mixture of populations among them;
// its amplified replicates are independent given the genotype. The likelihood
// of the table is
//   L = prod_loci prod_sample-loci sum_g P(g | p, F) prod_r P(S_r | g, R1, R2, s),
// summed over the genotype classes of model/genotype_classes.h. Rates are the
// locus's own (a fit per locus) or one pair for all loci (the pooled fit).
//
// EM over the latent genotypes and, for F, over whether a homozygote's two
// alleles are one ancestral copy (probability F / (F + (1 - F) p_i)):
//   R1 = E[replicates showing both] / E[replicates of heterozygotes]
//   R2 = E[replicates showing the allele alone] / E[replicates of homozygotes]
//   p_i = (E[copies of allele i] + 1) / (E[copies] + K)
//         (a copy for an ancestral one, two else; one pseudo-copy of each allele)
//   F = E[homozygotes of one ancestral copy] / sample-loci   (per locus, or of all)
//   s, the false-allele distribution, the maximiser of its part of the
//     expected complete log-likelihood with its prior (model/false_allele_share.h)
// Each step raises the objective
//   log L + sum_i log p_i + 1/2 sum_f log s_f,
// the likelihood with the uniform (Bayes-Laplace) prior of the frequencies and
// the Dirichlet(3/2) prior of the false-allele distribution, which keeps a
// false allele that no replicate showed possible. The frequencies' prior
// matters in small pilots: frequencies estimated from a few dozen
// samples by their shares alone put too much weight on homozygotes (the sum of
// their squares is too large by about (1 - sum p^2) / 2N), so that dropout
// reads as homozygosity, R1 too high and R2 too low. A sample-locus whose
// genotype a reference gives has its posterior there; one without an amplified
// replicate carries no information and is not part of the fit. Logarithms
// and exponentials are the portable ones (numerics/portable_exp_log.h): an
// iteration ends where it ends on every platform.
#ifndef ORTAVIN_MODEL_JOINT_RATE_FIT_H
#define ORTAVIN_MODEL_JOINT_RATE_FIT_H

#include <functional>
#include <vector>

#include "model/genotype_classes.h"
#include "model/replicate_likelihood.h"

constexpr double ALLELE_PSEUDO_COPIES = 1.0;

struct known_genotype {
    int first = -1; // allele indexes, first <= second; -1 when unknown
    int second = -1;
};

struct locus_replicates {
    int allele_count = 0;
    std::vector<sample_locus_classes> sample_loci;
    std::vector<known_genotype> known; // one per sample-locus
};

struct locus_parameters {
    typing_rates rates{0.8, 0.95};
    std::vector<double> frequencies; // K
    std::vector<double> false_share; // K + 1, the last for an allele none of the K
    double inbreeding = 0.1;
};

struct fit_parameters {
    std::vector<locus_parameters> loci;
};

// Which rate, if any, a fit holds at a value (a profile of the likelihood).
enum class held_rate { none, r1, r2 };

struct fit_settings {
    bool shared_rates = false;     // one R1 and R2 for every locus
    bool hold_inbreeding = false;  // each F stays as it starts
    bool shared_inbreeding = false; // one F for every locus
    bool hold_false_share = false; // and so does the false-allele distribution
    held_rate held = held_rate::none;
    double held_value = 0;
    // Runs each(l) for every l < count, in any order and on any threads, where
    // given (the loci's E-steps are apart from one another); else one by one.
    std::function<void(std::size_t count, const std::function<void(std::size_t l)> &each)> each_locus;
    int max_iterations = 5000;
    double tolerance = 1e-10; // on the change of the log-likelihood, relative to 1 + |log L|
};

// What the fit expects of one locus's sample-loci and replicates.
struct locus_expectations {
    double both_shown = 0, one_shown = 0, allele_alone = 0, false_allele = 0;
    double heterozygous = 0, homozygous = 0; // sample-loci
    double sample_loci = 0;
    double single_copy_homozygotes = 0;
    std::vector<double> allele_copies;
    std::vector<double> false_alleles;
    std::vector<double> false_beside; // false-allele replicates of the homozygotes of each allele
    double log_likelihood = 0;
};

struct fit_result {
    fit_parameters parameters;
    std::vector<locus_expectations> expected; // at the parameters
    double log_likelihood = 0;
    double objective = 0; // log_likelihood + prior_log
    int iterations = 0;
    bool converged = false;
};

// Starting values: R1 0.8, R2 0.95, the frequencies the replicates show, the
// false alleles spread like them, F 0.1.
fit_parameters starting_parameters(const std::vector<locus_replicates> &loci);

// The posterior of each genotype class of a sample-locus (its known genotype's
// class alone when it has one), and log of the sum they are normalised by.
std::vector<double> class_posteriors(const sample_locus_classes &sample, const known_genotype &known,
                                     const locus_parameters &parameters, double &log_sum);

// The logarithms of the four terms of the model that R1 and R2 make:
// log R1, log ((1 - R1) / 2), log R2, log (1 - R2).
struct rate_logs {
    double both, one, alone, false_allele;
};
rate_logs rate_logs_of(const typing_rates &rates);

// Of each sample-locus of a locus, the log of each genotype class's prior times
// the part of its likelihood that R1 and R2 leave alone; -infinity where the
// class is impossible. With these a sample-locus's likelihood at other rates
// costs a sum and an exponential per class (a sample's own rates, say).
std::vector<std::vector<double>> rate_free_class_logs(const locus_replicates &locus, const locus_parameters &parameters);

// The class posteriors at the rates into weights, and log of their sum.
double weigh_at_rates(const sample_locus_classes &sample, const std::vector<double> &base, const rate_logs &rates,
                      std::vector<double> &weights);

locus_expectations expect_locus(const locus_replicates &locus, const locus_parameters &parameters);

// log L of the table at these parameters.
double table_log_likelihood(const std::vector<locus_replicates> &loci, const fit_parameters &parameters);

// The priors' part of the objective: over loci, ALLELE_PSEUDO_COPIES times the
// sum of log p_i and FALSE_ALLELE_PSEUDO_COUNT times that of log s_f.
double prior_log(const fit_parameters &parameters);

// EM from start until the objective settles, sped up by the squared
// extrapolation of every two steps (SQUAREM), which is taken only where it
// stays within the parameters' ranges and raises the objective; so the fit
// ends at a fixed point of EM in a tenth or so of its steps.
fit_result fit_rates(const std::vector<locus_replicates> &loci, fit_parameters start, const fit_settings &settings);

#endif
