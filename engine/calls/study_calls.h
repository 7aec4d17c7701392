// The call of every sample-locus of a study by the multiple-step method, the
// posterior probability of each confirmed genotype, and what each sample and
// each locus come to.
//
// The posterior of a confirmed genotype g of a sample at a locus is
// P(g | every replicate typed) under the replicate model of
// model/replicate_likelihood.h, with the locus's R1 and R2 and
//   genotype priors from the locus's allele frequencies in the study itself:
//     each allele's copies among the locus's confirmed genotypes, plus 1/2 for
//     every allele its replicates show (so that none has frequency 0), no
//     inbreeding;
//   the false-allele distribution: the extra alleles shown by the replicates of
//     the locus's confirmed homozygotes, each allele and a new one counted
//     once more (so that none has share 0).
#ifndef ORTAVIN_ENGINE_CALLS_STUDY_CALLS_H
#define ORTAVIN_ENGINE_CALLS_STUDY_CALLS_H

#include <optional>
#include <vector>

#include "engine/calls/locus_setting.h"
#include "engine/calls/study_typing.h"
#include "model/multiple_step_call.h"

struct sample_locus_result {
    replicate_call call;
    std::optional<double> posterior; // confirmed, with R1 and R2 known
};

// What one sample's loci come to.
struct sample_summary {
    std::int32_t confirmed = 0, failed = 0, pending = 0;
    std::int64_t amplified = 0, agreeing = 0; // over its confirmed loci
    std::optional<double> quality_index;       // agreeing / amplified, with a confirmed locus
};

// What one locus's samples come to.
struct locus_summary {
    std::int32_t confirmed = 0, failed = 0, pending = 0;
    std::optional<double> mean_posterior; // over its confirmed genotypes with a posterior
};

struct study_calls {
    std::vector<sample_locus_result> pairs; // as study_typing::pairs
    std::vector<sample_summary> samples;
    std::vector<locus_summary> loci;
};

// A call's status as the tables name it: "confirmed", "type more" or "failed".
const char *call_status_name(call_status status);

// The call of each pair by its locus's ms and ns, and its posterior.
study_calls call_study(const study_typing &study, const std::vector<locus_setting> &settings);

// The allele frequencies and the false-allele distribution of one locus, as
// the head comment says, from the calls of its pairs.
struct locus_allele_model {
    std::vector<double> frequencies;        // each allele's
    std::vector<double> false_allele_share; // each allele's, then a new one's
};
locus_allele_model locus_model(const study_typing &study, const std::vector<sample_locus_result> &results,
                               std::size_t locus);

#endif
