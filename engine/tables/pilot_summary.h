// Everything a pilot's report and table show, computed before anything is written.
#ifndef ORTAVIN_ENGINE_TABLES_PILOT_SUMMARY_H
#define ORTAVIN_ENGINE_TABLES_PILOT_SUMMARY_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tables/joint_estimates.h"
#include "engine/tables/sample_fits.h"
#include "engine/tables/pilot_limits.h"
#include "engine/tables/pilot_plan.h"
#include "engine/tables/reliability_counts.h"
#include "engine/tables/replicate_tally.h"

struct model_workspace;

// A posterior of R1 or R2 as the Beta(a, b) of its mean and variance.
struct rate_posterior {
    bool known = false;
    double a = 0, b = 0;
};

// How the estimates were made: by the joint fit, or counted against the
// consensus or the reference genotypes.
enum class estimate_source { likelihood, consensus, reference };

// The estimates of a group of sample-loci: all, a locus's or a sample's. For
// the joint fit the counts' successes, replicates and sample-loci are the
// expected ones, rounded to whole numbers.
struct locus_result {
    group_counts counts;
    estimate_source source = estimate_source::consensus;
    estimated_reliability r1;
    estimated_reliability r2;
    rate_posterior r1_posterior, r2_posterior; // from counts: Beta(x + 1/2, n - x + 1/2)
    bool planned = false; // a plan was asked for here (always for all loci; per locus with --per-locus)
    reliability_plan plan;
};

struct pilot_summary {
    std::int64_t rows = 0;                   // replicates listed
    std::vector<missing_code_count> missing; // the missing-data codes and how often each stood for an allele
    std::vector<missing_code_count> codes;   // the named codes left out, likewise
    double allele_bin = 1.0;
    std::int64_t resized_texts = 0;          // distinct size texts read as another size
    std::int64_t third_alleles = 0;          // replicates that show three alleles
    std::vector<left_out_sample_locus> left_out;
    std::int64_t sample_loci = 0;
    std::int64_t reference_unseen = 0; // sample-loci none of whose replicates shows an allele of the reference
    std::int64_t reference_given = 0;  // sample-loci the reference has a genotype of
    estimate_source source = estimate_source::consensus;
    double inbreeding = 0; // of the joint fit
    std::size_t fit_stride = 1; // every fit_stride-th sample-locus of a locus fitted
    pilot_loci fitted_loci;      // with the joint fit: the loci it took,
    fit_parameters fitted;       // and their parameters at each locus's own rates
    locus_result all;
    std::vector<locus_result> loci;
    std::vector<locus_result> samples; // with per_sample, counted
    std::vector<sample_fit> sample_fits; // with per_sample and the joint fit
    bool lacked_memory = false;        // a plan could not be made for lack of memory
};

// Counts, estimates and limits for all loci, each locus and with per_sample
// each sample; the plan at the limits of all loci, and with per_locus at each
// locus's own limits. The joint fit, where asked for, estimates the loci; a
// reference that gives every sample-locus's genotype leaves nothing to
// estimate, and the counts against it stand.
//
// groups_done, when given, is called with 0 and the number of steps (each
// group counted, each plan made) before the first, and with the steps done
// after each, for a run that shows how far it has come; stage, when given, in
// between, with each step of the joint fits of all loci (estimate_jointly).
pilot_summary summarize_pilot(model_workspace &workspace, const replicate_tally &tally, bool with_reference,
                              double confidence, interval_method method, bool per_locus, bool per_sample,
                              rate_estimator estimator = rate_estimator::consensus,
                              const std::function<void(std::int64_t done, std::int64_t total)> &groups_done = {},
                              const std::function<void(const char *stage)> &stage = {});

// The short name of a source, as the CSV table's column `estimator` has it.
const char *estimate_source_name(estimate_source source);

#endif
