// The pilot's report, to the console and the results file, and its table as CSV.
#ifndef ORTAVIN_PILOT_PILOT_REPORT_H
#define ORTAVIN_PILOT_PILOT_REPORT_H

#include <string>
#include <vector>

#include "files/csv_table.h"
#include "pilot/pilot_options.h"
#include "engine/tables/pilot_summary.h"

// The report through results_log: what was read and how (table_description
// tells how the replicates file was read), the table of counts, estimates and
// lower limits (all loci first, then each locus), the plan at the limits of all
// loci, the plans per locus and the rows per sample when asked for, and the
// line of dashes.
void write_pilot_report(const pilot_options &options, const std::string &table_description,
                        const pilot_summary &summary);

// The CSV table: its columns, and one row for all loci then one per locus.
// Estimates and limits are NA where the report has none; the plan's columns
// where no plan was made or no approach reaches 99 %. Each row ends with the
// method and the level its limits were computed with.
extern const std::vector<std::string> PILOT_CSV_COLUMNS;
std::vector<csv_row> pilot_csv_rows(const pilot_options &options, const pilot_summary &summary);

// The table of the samples, worst first: of the joint fit (engine/tables/sample_fits.h),
// or by the consensus counts their agreeing replicates and own R1 and R2 (no
// likelihood ratio, no flag: NA), in the order of the lowest share agreeing first.
extern const std::vector<std::string> SAMPLE_CSV_COLUMNS;
std::vector<csv_row> sample_csv_rows(const pilot_summary &summary);

#endif
