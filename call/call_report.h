// The report of ortavin_call and its CSV tables: the call of each
// sample-locus and the PCRs of the next round.
#ifndef ORTAVIN_CALL_CALL_REPORT_H
#define ORTAVIN_CALL_CALL_REPORT_H

#include <string>
#include <vector>

#include "call/call_options.h"
#include "call/locus_settings.h"
#include "engine/calls/next_round.h"
#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"
#include "files/csv_table.h"

// Everything the report tells.
struct call_summary {
    const study_typing &study;
    const std::vector<locus_setting> &settings;
    const study_calls &calls;
    const std::vector<next_pcrs> &round;
};

// Writes the report through results_log, from its header to the dashes.
void write_call_report(const call_options &options, const call_summary &summary);

// sample,locus,status,allele1,allele2,replicates,amplified,agreeing,needed,posterior
extern const std::vector<std::string> CALL_CSV_COLUMNS;

// One row per sample-locus, in the order of their first replicate.
std::vector<csv_row> call_csv_rows(const call_summary &summary);

// sample,locus,replicates
extern const std::vector<std::string> NEXT_ROUND_COLUMNS;

std::vector<csv_row> next_round_rows(const call_summary &summary);

#endif
