// The checks of the calculator's requests, each giving the refusal of the first
// check that fails, or nothing when all pass. They print nothing: the dialogue,
// the command line and other callers show the message their own way.
#include "engine/request_checks.h"

#include <cstdint>

#include "engine/approach_ranges.h"
#include "engine/reliability_ranges.h"
#include "engine/value_ranges.h"

std::optional<failure> threshold_table_rejection(const threshold_table_request &request)
{
    // The floor here is 0.5, not the 0 of confidence_rejection: 0.3 is refused here yet passes in
    // approach_listing_rejection.
    if (request.confidence < 0.5 || request.confidence > 1)
        return range_refusal("Confidence level should range from 0.5 to 1.",
                             range_sentence("confidence_half"));
    return approach_range_rejection(request.nmin, request.nmax, request.mmin, request.mmax);
}

std::optional<failure> approach_listing_rejection(const approach_listing_request &request)
{
    // A filled optional tests true and is handed on unchanged, so the later checks do not run.
    if (std::optional<failure> rejection = confidence_rejection(request.confidence))
        return rejection;
    if (std::optional<failure> rejection = reliability_rejection(request.r1, request.r2))
        return rejection;
    return approach_range_rejection(request.nmin, request.nmax, request.mmin, request.mmax);
}

std::optional<failure> lower_limits_rejection(const lower_limits_request &request)
{
    // Without this, x = 5 with n = 3000000000 would pass both count checks below.
    for (std::int64_t count : {request.x, request.n})
        if (count < INT32_MIN || count > INT32_MAX)
            return range_refusal("x and n should be whole numbers from -2147483648 to 2147483647.",
                                 range_sentence("counts"));
    if (request.n <= 30)
        return range_refusal("n should at least be 30", range_sentence("n"));
    // n has passed by now, so the upper bound for x is a valid count; x = n is accepted.
    if (request.x < 1 || request.x > request.n)
        return range_refusal("x should at least be 1 and less or equal to n", range_sentence("x"));
    // Same bounds as confidence_rejection, but the message is worded differently, so calling that
    // instead would change the text shown.
    if (request.confidence < 0 || request.confidence > 1)
        return range_refusal("confidence should range from 0 to 1.", range_sentence("confidence"));
    return std::nullopt;
}

std::optional<failure> multiple_step_rejection(const replicate_run &run)
{
    if (std::optional<failure> rejection = reliability_rejection(run.r1, run.r2))
        return rejection;
    // Tested before ms, so ms = 8 with ns = 5 is refused as a wrong ns.
    if (run.ns < run.ms || run.ns > 20)
        return range_refusal("ns should range from ms to 20.", range_sentence("ns"));
    // Here ms <= ns <= 20 already holds, so only an ms below 1 is still refused, such as ms = 0
    // with ns = 5.
    if (run.ms < 1 || run.ms > 20)
        return range_refusal("ms should range from 1 to 20.", range_sentence("ms"));
    return std::nullopt;
}
