// The table of a pilot's samples, worst first, whichever way the loci were
// estimated: under the joint fit the samples it screened
// (engine/tables/sample_fits.h); counted against the consensus or the
// reference, each sample's agreeing replicates and own R1 and R2 (no
// likelihood ratio, no flag), the lowest share agreeing first.
#ifndef ORTAVIN_ENGINE_TABLES_SAMPLE_TABLE_H
#define ORTAVIN_ENGINE_TABLES_SAMPLE_TABLE_H

#include <vector>

#include "engine/tables/pilot_summary.h"

// The share of a sample's amplified replicates that agree with its genotypes;
// without when none amplified.
double agreeing_share(const sample_fit &sample, double without);

// Every sample of a summary made with per_sample, worst first; its
// likelihood ratio and flag mean something only when the summary's source is
// the joint fit.
std::vector<sample_fit> pilot_sample_table(const pilot_summary &summary);

#endif
