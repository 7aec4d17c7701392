// R1 and R2 of a pilot's tally estimated jointly with the genotypes
// (model/joint_rate_fit.h): each locus with its own rates, and all loci
// pooled with one pair, every locus with its own frequencies and all with one
// inbreeding coefficient, the heterozygote deficit of the study's populations
// (a locus's own F, from a few dozen samples, is too uncertain to be told from
// dropout); each with its profile lower limit and posterior (model/rate_profile.h).
// The fit of one locus's profile holds F at the joint fit's value.
//
// Alleles are indexed per locus in the order they first show; a sample-locus
// that the reference gives a genotype keeps it, the others are estimated.
#ifndef ORTAVIN_ENGINE_TABLES_JOINT_ESTIMATES_H
#define ORTAVIN_ENGINE_TABLES_JOINT_ESTIMATES_H

#include <functional>
#include <string>
#include <vector>

#include "model/joint_rate_fit.h"
#include "model/rate_profile.h"
#include "engine/tables/replicate_tally.h"

// How R1 and R2 are estimated: jointly with the genotypes, or by counting
// against each sample-locus's consensus (engine/tables/reliability_counts.h).
enum class rate_estimator { likelihood, consensus };

// One rate of a group: whether there was anything to estimate it from (an
// expected replicate of a heterozygote for R1, of a homozygote for R2), and
// the expected replicates behind it under the fit.
struct joint_rate {
    bool has_estimate = false;
    rate_uncertainty value;
    double successes = 0;
    double replicates = 0;
};

struct joint_group {
    std::string name;
    joint_rate r1, r2;
    double heterozygous = 0, homozygous = 0; // expected sample-loci
};

// A pilot needs no more sample-loci than this for its estimates; a larger
// table (a whole study's) is fitted on every k-th sample-locus of each locus,
// k the least that keeps at most FITTED_SAMPLE_LOCI / loci of it (and never
// fewer than FITTED_PER_LOCUS_AT_LEAST), so that the fit's time and memory do
// not grow with the table. Its limits are then those of the part fitted, wider
// than the whole would give, and its expected counts scaled to the whole locus.
const std::size_t FITTED_SAMPLE_LOCI = 6000;
const std::size_t FITTED_PER_LOCUS_AT_LEAST = 120;

// The fitted loci as the model takes them, with their names and the
// sample-loci's places in the tally.
struct pilot_loci {
    std::vector<std::string> names;       // in the order they first show
    std::vector<locus_replicates> loci;
    std::vector<std::vector<std::size_t>> pairs;       // tally pair of each sample-locus fitted
    std::vector<std::vector<std::size_t>> every_pair;  // tally pair of each sample-locus, fitted or not
    std::vector<std::vector<name_id>> alleles;         // tally allele of each index, of every sample-locus
    std::vector<std::size_t> sample_loci;              // of each locus, fitted or not
    std::size_t stride = 1;                            // every stride-th sample-locus of a locus fitted
    bool with_reference = false;
};

struct joint_estimates {
    joint_group all;
    std::vector<joint_group> loci;
    fit_result per_locus; // the fit with each locus's own rates
};

// The tally's loci, each sample-locus's genotype given by the reference where
// with_reference and it has one.
pilot_loci pilot_loci_of(const replicate_tally &tally, bool with_reference);

// Locus l of loci as the model takes it, with these sample-loci (tally pairs of the locus).
locus_replicates locus_of_pairs(const replicate_tally &tally, const pilot_loci &loci, std::size_t l,
                                const std::vector<std::size_t> &pairs);

// Every locus of the tally with all its sample-loci, fitted or not:
// visit(l, locus, pairs) with locus l as the model takes it and the tally
// pair of each of its sample-loci. A locus of a large table is formed again
// for each call, so that one locus at a time is held.
void visit_whole_loci(const replicate_tally &tally, const pilot_loci &loci,
                      const std::function<void(std::size_t l, const locus_replicates &locus,
                                               const std::vector<std::size_t> &pairs)> &visit);

// locus_done, when given, is called after the estimates of each locus, and
// stage, when given, after each step of the fits of all loci, whose number is
// not known ahead, with what the fit does and how far it has come ("fitting
// every locus's rates: step 12").
joint_estimates estimate_jointly(const pilot_loci &loci, double confidence,
                                 const std::function<void()> &locus_done = {},
                                 const std::function<void(const char *stage)> &stage = {});

#endif
