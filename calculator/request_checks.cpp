// The checks of the calculator's requests, each giving the message of the first
// check that fails, or nullptr when all pass. They print nothing: the dialogue,
// the command line and other callers show the message their own way.
#include <cstdint>

#include "calculator/approach_listing.h"
#include "calculator/approach_ranges.h"
#include "calculator/lower_limits.h"
#include "calculator/multiple_step_report.h"
#include "calculator/reliability_ranges.h"
#include "calculator/threshold_table.h"

const char *threshold_table_rejection(const threshold_table_request &request)
{
    if (request.confidence < 0.5 || request.confidence > 1)
        return "Confidence level should range from 0.5 to 1.\n";
    return approach_range_rejection(request.nmin, request.nmax, request.mmin, request.mmax);
}

const char *approach_listing_rejection(const approach_listing_request &request)
{
    if (const char *rejection = confidence_rejection(request.confidence))
        return rejection;
    if (const char *rejection = reliability_rejection(request.r1, request.r2))
        return rejection;
    return approach_range_rejection(request.nmin, request.nmax, request.mmin, request.mmax);
}

const char *lower_limits_rejection(const lower_limits_request &request)
{
    for (std::int64_t count : {request.x, request.n})
        if (count < INT32_MIN || count > INT32_MAX)
            return "x and n should be whole numbers from -2147483648 to 2147483647.\n";
    if (request.n <= 30)
        return "n should at least be 30\n";
    if (request.x < 1 || request.x > request.n)
        return "x should at least be 1 and less or equal to n\n";
    if (request.confidence < 0 || request.confidence > 1)
        return "confidence should range from 0 to 1.\n";
    return nullptr;
}

const char *multiple_step_rejection(const replicate_run &run)
{
    if (const char *rejection = reliability_rejection(run.r1, run.r2))
        return rejection;
    if (run.ns < run.ms || run.ns > 20)
        return "ns should range from ms to 20.\n";
    if (run.ms < 1 || run.ms > 20)
        return "ms should range from 1 to 20.\n";
    return nullptr;
}
