// What the scan shows a user, word for word, for building expected consoles.
#ifndef ORTAVIN_TESTS_SCAN_TEXTS_H
#define ORTAVIN_TESTS_SCAN_TEXTS_H

#include <string>

#include "tests/calculator_texts.h"

const std::string SCAN_PROMPT =
    "\nCalculate the estimated number of replicates of multiple-steps method:\n"
    "Input R1_max (0~1), R1_min (0~1), R2_max (0.5~1), R2_min (0.5~1), Step interval (0.0001~0.1) \n";

const std::string SCAN_COLUMNS = "R1\tR2\tEstimated number of replicates of heterozygotes\t"
                                 "Estimated number of replicates of Homozygotes\tns\tms\n";

const std::string NO_SCAN_PARAMETERS = "ortavin_scan: No scan parameters were given.\n";

// The results of a scan as output.txt holds them: the header with the five
// values as printed, the column header, the rows and the dashes.
inline std::string scan_results(const std::string &r1_max, const std::string &r1_min, const std::string &r2_max,
                                const std::string &r2_min, const std::string &step, const std::string &rows)
{
    return "Calculate the estimated number of replicates of multiple-steps method:\nR1_max = " + r1_max +
           ", R1_min = " + r1_min + ", R2_max = " + r2_max + ", R2_min = " + r2_min + ", Increasement = " + step +
           "\n\n" + SCAN_COLUMNS + rows + DASHES;
}

#endif
