// Everything a pilot's report and table show, computed before anything is written.
#ifndef ORTAVIN_ENGINE_TABLES_PILOT_SUMMARY_H
#define ORTAVIN_ENGINE_TABLES_PILOT_SUMMARY_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tables/pilot_limits.h"
#include "engine/tables/pilot_plan.h"
#include "engine/tables/reliability_counts.h"
#include "engine/tables/replicate_tally.h"

struct model_workspace;

// The estimates of a group of sample-loci: all, a locus's or a sample's.
struct locus_result {
    group_counts counts;
    estimated_reliability r1;
    estimated_reliability r2;
    bool planned = false; // a plan was asked for here (always for all loci; per locus with --per-locus)
    reliability_plan plan;
};

struct pilot_summary {
    std::int64_t rows = 0;                   // replicates listed
    std::vector<missing_code_count> missing; // the missing-data codes and how often each stood for an allele
    std::vector<left_out_sample_locus> left_out;
    std::int64_t sample_loci = 0;
    std::int64_t reference_unseen = 0; // sample-loci none of whose replicates shows an allele of the reference
    locus_result all;
    std::vector<locus_result> loci;
    std::vector<locus_result> samples; // with per_sample
    bool lacked_memory = false;        // a plan could not be made for lack of memory
};

// Counts, estimates and limits for all loci, each locus and with per_sample
// each sample; the plan at the limits of all loci, and with per_locus at each
// locus's own limits.
// groups_done, when given, is called with 0 and the number of groups (all
// loci, each locus, with per_sample each sample) before the first, and with
// the groups done after each, for a run that shows how far it has come.
pilot_summary summarize_pilot(model_workspace &workspace, const replicate_tally &tally, bool with_reference, double confidence,
                              interval_method method, bool per_locus, bool per_sample,
                              const std::function<void(std::int64_t done, std::int64_t total)> &groups_done = {});

#endif
