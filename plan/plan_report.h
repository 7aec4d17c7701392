// The report of ortavin_plan and its CSV rows.
#ifndef ORTAVIN_PLAN_PLAN_REPORT_H
#define ORTAVIN_PLAN_PLAN_REPORT_H

#include <string>
#include <vector>

#include "files/csv_table.h"
#include "plan/plan_options.h"
#include "engine/plans/study_summary.h"

// Writes the report through results_log, from its header to the dashes;
// reading_note, when not empty, is a line on how the estimates were read (in
// the system's code page).
void write_plan_report(const plan_options &options, const study_summary &summary,
                       const std::string &reading_note = "");

extern const std::vector<std::string> PLAN_CSV_COLUMNS;

// One row per locus, then the row "all".
std::vector<csv_row> plan_csv_rows(const plan_options &options, const study_summary &summary);

#endif
