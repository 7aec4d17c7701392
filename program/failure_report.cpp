/*
 * Prints the failures to standard error in list order; an empty list prints nothing.
 */
#include "program/failure_report.h"

#include <cstdio>

#include "program/program_resources.h"

void report_failures(const std::vector<failure> &failures)
{
    for (const failure &what : failures)
        std::fprintf(stderr, "%s\n", program_line(failure_message(what)).c_str());
}
