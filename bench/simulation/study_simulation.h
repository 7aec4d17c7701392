// The simulated studies of bench/: individuals drawn from the allele
// frequencies of real populations (published_populations.h), typed in PCR
// replicates with known per-locus error rates, so that an estimate, a plan, a
// call or a match can be held against the truth.
//
// The typing model is the one the programs assume. Each replicate of a sample
// at a locus fails with probability `failure` (both alleles missing), else:
//   a heterozygote (a, b) shows both alleles with probability 1 - dropout
//   (= R1), a alone or b alone with dropout / 2 each;
//   a homozygote (a, a) shows a alone with probability 1 - false_allele (= R2),
//   else a beside one false allele f: one repeat shorter than a (a stutter
//   product) or an allele of the locus other than a drawn uniformly, as
//   false_allele_kind says.
// Every draw comes from the caller's generator, so one seed makes one study.
#ifndef ORTAVIN_BENCH_STUDY_SIMULATION_H
#define ORTAVIN_BENCH_STUDY_SIMULATION_H

#include <random>
#include <string>
#include <vector>

#include "published_populations.h"

// A genotype as allele sizes, first <= second.
struct true_genotype {
    int first = 0;
    int second = 0;
};

struct simulated_individual {
    std::string name;          // "I001", ...
    int population = 0;        // index into published_populations::populations
    int full_sibling_of = -1;  // the index of its full sibling, or -1
    std::vector<true_genotype> loci;
};

// `count` individuals at the first `locus_count` loci, taken from the
// populations in turn (individual i from population i mod P, so a study mixes
// them as field studies do) with Hardy-Weinberg genotypes within its
// population; the last 2 * sibling_pairs of them are full-sibling pairs, the
// two children of the same two parents drawn from their population.
std::vector<simulated_individual> draw_individuals(const published_populations &data, int count,
                                                   int locus_count, int sibling_pairs,
                                                   std::mt19937_64 &random);

struct locus_error_rates {
    double dropout = 0;      // 1 - R1
    double false_allele = 0; // 1 - R2
    double failure = 0;      // share of PCRs that amplify nothing
};

// The ranges of real low-template studies, from which each locus's rates are drawn uniformly.
struct error_rate_ranges {
    double dropout_low = 0.10, dropout_high = 0.40;
    double false_allele_low = 0.01, false_allele_high = 0.10;
    double failure_low = 0.20, failure_high = 0.40;
};

std::vector<locus_error_rates> draw_error_rates(int locus_count, const error_rate_ranges &ranges,
                                                std::mt19937_64 &random);

enum class false_allele_kind {
    one_repeat_short, // a stutter product of the true allele
    random_allele,    // another allele of the locus
    either            // each false allele one or the other with probability 1/2
};

// One replicate's alleles; 0 is a missing allele (a homozygote shows its
// allele as first, second 0; a failed PCR shows 0, 0).
struct typed_replicate {
    int first = 0;
    int second = 0;
};

typed_replicate type_replicate(const true_genotype &genotype, const locus_error_rates &rates,
                               const locus_alleles &alleles, false_allele_kind kind,
                               std::mt19937_64 &random);

// A row of the long replicate table the pilot reads.
struct replicate_row {
    std::string sample;
    std::string locus;
    int replicate = 0;
    typed_replicate alleles;
};

// `replicates` replicates of one sample at every locus, appended to rows in
// the order sample, locus, replicate.
void type_sample(const std::string &sample, const std::vector<true_genotype> &genotype,
                 const published_populations &data, const std::vector<locus_error_rates> &rates,
                 int replicates, false_allele_kind kind, std::mt19937_64 &random,
                 std::vector<replicate_row> &rows);

// A pilot: `samples` individuals (one sample each, named after them) at
// `locus_count` loci, each typed `replicates` times with rates drawn from ranges.
struct simulated_pilot {
    std::vector<simulated_individual> individuals;
    std::vector<locus_error_rates> rates; // per locus
    std::vector<replicate_row> rows;
};

simulated_pilot simulate_pilot(const published_populations &data, int samples, int replicates,
                               int locus_count, const error_rate_ranges &ranges,
                               false_allele_kind kind, std::mt19937_64 &random);

// Writes rows as `sample,locus,replicate,allele1,allele2`, a missing allele
// as an empty field; false with the reason in error when the file cannot be written.
bool write_replicate_table(const std::string &path, const std::vector<replicate_row> &rows,
                           std::string &error);

// Writes the true genotypes as a long reference table `sample,locus,allele1,allele2`.
bool write_reference_table(const std::string &path, const published_populations &data,
                           const std::vector<simulated_individual> &individuals,
                           std::string &error);

#endif
