/*
 * Turns the failures a run has collected into lines on standard error; an empty vector prints
 * nothing.
 */
#include "program/failure_report.h"

#include <cstdio>

void report_failures(const std::vector<failure> &failures)
{
    for (const failure &what : failures)
        std::fprintf(stderr, "%s\n", failure_message(what).c_str());
}
