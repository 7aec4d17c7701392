// The loci a plan is made for: the same values at every locus, or the rows of
// a table that ortavin_pilot --csv wrote, each locus at its lower limits of
// R1 and R2 with the counts behind them.
#ifndef ORTAVIN_PLAN_STUDY_LOCI_H
#define ORTAVIN_PLAN_STUDY_LOCI_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/plans/locus_figures.h"
#include "engine/plans/study_locus_values.h"
#include "engine/text_encoding.h"

// The pilot's estimates: every row but the one of all loci ("all") is a
// locus, with R1 and R2 its lower limits, their successes and replicates, the
// heterozygosity heterozygous / (heterozygous + homozygous) and the share of
// its PCRs that failed, failed / (failed + r1_replicates + r2_replicates).
// The posteriors of R1 and R2 are those of the columns POSTERIOR_COLUMNS
// where the table has all four (each parameter a number above 0), else the
// Jeffreys posteriors of the counts. False,
// with "FILE, line N: what" in error, when the file cannot be read, lacks one
// of the columns, or a locus has no lower limit, one that is not a number, an
// R2 limit below 0.5 (outside the model's range) when the plan is made at the
// lower limits (at_lower_limits), or no genotyped sample, a
// locus name that is empty or holds a control character (which would break
// the report's rows), or more than PLAN_MAX_LOCI loci.
// A table that is not UTF-8 is read in fallback's code page, and then
// *read_in_code_page (when given) is set true.
bool read_pilot_estimates(const std::string &path, std::vector<locus_values> &loci, bool at_lower_limits,
                          std::string &error, const code_page &fallback = {}, bool *read_in_code_page = nullptr);

// The columns read, as ortavin_pilot --csv names them.
extern const std::vector<std::string> ESTIMATE_COLUMNS;
// The columns of the posteriors' parameters: R1 ~ Beta(r1_posterior_a,
// r1_posterior_b), R2 ~ Beta(r2_posterior_a, r2_posterior_b).
extern const std::vector<std::string> POSTERIOR_COLUMNS;

#endif
