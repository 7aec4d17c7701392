// The reports of the calculator's functions as CSV tables: the columns of each,
// and its rows from the values the report was made of.
#ifndef ORTAVIN_CALCULATOR_REPORT_TABLES_H
#define ORTAVIN_CALCULATOR_REPORT_TABLES_H

#include <string>
#include <vector>

#include "calculator/approach_listing.h"
#include "calculator/lower_limits.h"
#include "calculator/multiple_step_report.h"
#include "calculator/threshold_table.h"
#include "files/csv_table.h"

// Functions 1 and 3: confidence,m,n,r1_threshold,r2_threshold
std::vector<std::string> threshold_table_columns();
std::vector<csv_row> threshold_table_rows(const threshold_table_request &request,
                                          const std::vector<threshold_table_row> &rows);

// Functions 2 and 4: r1,r2,confidence,m,n,p_e1,p_e2
std::vector<std::string> approach_listing_columns();
std::vector<csv_row> approach_listing_rows(const approach_listing_request &request,
                                           const std::vector<approach_listing_row> &rows);

// Function 5: x,n,confidence,method,lower_limit, one row per method; NA for a
// limit that the report shows as -1.00000 or nan.
std::vector<std::string> lower_limits_columns();
std::vector<csv_row> lower_limits_rows(const lower_limits_request &request, const lower_limits &limits);

// Function 6: r1,r2,ms,ns,hom_expected_replicates,hom_reliability,
// het_expected_replicates,het_reliability, one row.
std::vector<std::string> multiple_step_columns();
std::vector<csv_row> multiple_step_rows(const replicate_run &run, const enumeration_sums &sums);

#endif
