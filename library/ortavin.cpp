// The library's face over the model and the statistics: each call checks its
// values against the ranges ortavin.h states, computes with the caller's
// workspace, and turns what the model reports (nullopt for a lack of memory)
// into a status. Boost's whole numbers, which the exact sums of the expected
// replicates use, take their memory from the C++ allocator, which throws
// std::bad_alloc when it has none; that is caught here, at the edge of the
// library, and given back as ORTAVIN_NO_MEMORY.
#include "library/ortavin.h"

#include <new>
#include <optional>

#include "model/approach_plan.h"
#include "model/correct_call_probabilities.h"
#include "model/model_workspace.h"
#include "model/threshold_searches.h"
#include "stats/lower_confidence_limits.h"

// Wraps the C++ model in C functions that write through a result pointer and return a status. The
// workspace, opaque to C callers, holds one model_workspace that the model calls share, so its
// stores carry over from call to call. Each computing function tests its ranges before anything
// else and returns with the result untouched when one fails. The multiple-step and plan calls hand
// their work to computed as a lambda, and small converters copy the model's structs into the C
// ones.
struct ortavin_workspace {
    model_workspace model;
};

namespace {

bool is_probability(double value)
{
    return value >= 0 && value <= 1; // false for NaN
}

bool is_approach(std::int32_t m, std::int32_t n, std::int32_t most_n)
{
    // Since m <= n and n <= most_n, m needs no upper test of its own: with most_n 20, (2, 3)
    // passes, while (3, 2) and (2, 21) fail.
    return m >= 1 && m <= n && n <= most_n;
}

// Runs compute, which gives nullopt for a lack of memory, and stores its value.
template <typename Result, typename Compute> ortavin_status computed(Result *result, Compute compute)
{
    try {
        // compute finishes before *result is written, so either sign of missing memory, an empty
        // optional or a throw, leaves the caller's struct as it was.
        std::optional<Result> value = compute();
        if (!value)
            return ORTAVIN_NO_MEMORY;
        *result = *value;
        return ORTAVIN_OK;
    } catch (const std::bad_alloc &) {
        return ORTAVIN_NO_MEMORY;
    }
}

ortavin_multiple_step_sums sums_of(const enumeration_sums &sums)
{
    // The values are matched by position to the fields of ortavin_multiple_step_sums. All are
    // doubles, so a changed order would still compile and swap results silently.
    return {sums.het_expected_replicates, sums.het_reliability, sums.hom_expected_replicates, sums.hom_reliability};
}

ortavin_approach approach_of(approach found)
{
    // m and n are copied even when reached is 0; the caller then sees the model's no-approach
    // pair.
    return {is_no_approach(found) ? 0 : 1, found.m, found.n};
}

} // namespace

const char *ortavin_status_text(ortavin_status status)
{
    switch (status) {
    case ORTAVIN_OK:
        return "";
    case ORTAVIN_OUT_OF_RANGE:
        return "A value is out of range.";
    case ORTAVIN_NO_MEMORY:
        return "Cannot allocate memory";
    }
    // Reached when a C caller passes an integer that is none of the enumerators.
    return "Unknown status.";
}

const char *ortavin_version(void)
{
    return ORTAVIN_VERSION;
}

ortavin_workspace *ortavin_workspace_new(void)
{
    // The nothrow form gives null when the struct's memory cannot be had, rather than an exception
    // crossing into C.
    return new (std::nothrow) ortavin_workspace;
}

void ortavin_workspace_free(ortavin_workspace *workspace)
{
    delete workspace;
}

ortavin_status ortavin_prob_e1(ortavin_workspace *workspace, int32_t m, int32_t n, double r1, ortavin_e1_form form,
                               double *probability)
{
    // A form other than ORTAVIN_E1_BINOMIAL selects the three-outcome model.
    if (!is_approach(m, n, CORRECT_CALL_MAX_N) || !is_probability(r1))
        return ORTAVIN_OUT_OF_RANGE;
    *probability = form == ORTAVIN_E1_BINOMIAL ? prob_e1_binomial(workspace->model, m, n, r1)
                                               : prob_e1_multinomial(workspace->model, m, n, r1);
    return ORTAVIN_OK;
}

ortavin_status ortavin_prob_e2(ortavin_workspace *workspace, int32_t m, int32_t n, double r2, double *probability)
{
    if (!is_approach(m, n, CORRECT_CALL_MAX_N) || !is_probability(r2))
        return ORTAVIN_OUT_OF_RANGE;
    *probability = prob_e2(workspace->model, m, n, r2);
    return ORTAVIN_OK;
}

ortavin_status ortavin_r1_threshold(ortavin_workspace *workspace, int32_t m, int32_t n, double confidence,
                                    ortavin_e1_form form, double *threshold)
{
    // The C form is mapped to the model's own enumerators by name, so the numeric values of the
    // two enums need not agree.
    if (!is_approach(m, n, CORRECT_CALL_MAX_N) || !is_probability(confidence))
        return ORTAVIN_OUT_OF_RANGE;
    *threshold =
        r1_threshold(workspace->model, form == ORTAVIN_E1_BINOMIAL ? E1_BINOMIAL : E1_MULTINOMIAL, m, n, confidence);
    return ORTAVIN_OK;
}

ortavin_status ortavin_r2_threshold(ortavin_workspace *workspace, int32_t m, int32_t n, double confidence,
                                    double *threshold)
{
    if (!is_approach(m, n, CORRECT_CALL_MAX_N) || !is_probability(confidence))
        return ORTAVIN_OUT_OF_RANGE;
    *threshold = r2_threshold(workspace->model, E2_HOMOZYGOTE, m, n, confidence);
    return ORTAVIN_OK;
}

ortavin_status ortavin_minimal_approach(ortavin_workspace *workspace, double r1, double r2, double level,
                                        ortavin_approach *approach)
{
    if (!is_probability(r1) || !is_probability(r2) || !is_probability(level))
        return ORTAVIN_OUT_OF_RANGE;
    *approach = approach_of(find_minimal_approach(workspace->model, r1, r2, level));
    // Finding no approach is still ORTAVIN_OK; the caller learns of it from reached.
    return ORTAVIN_OK;
}

ortavin_status ortavin_multiple_step(ortavin_workspace *workspace, int32_t ms, int32_t ns, double r1, double r2,
                                     ortavin_summation summation, ortavin_multiple_step_sums *sums)
{
    const bool walked = summation == ORTAVIN_SUMMATION_WALK;
    // The walk stops at ns = 20, while the other summation goes up to NO_APPROACH.n, so the
    // no-approach pair can itself be passed as ms and ns. For example, (5, 25) is refused for the
    // walk and accepted otherwise.
    if (!is_approach(ms, ns, walked ? 20 : NO_APPROACH.n) || !is_probability(r1) || !is_probability(r2))
        return ORTAVIN_OUT_OF_RANGE;
    return computed(sums, [&]() -> std::optional<ortavin_multiple_step_sums> {
        if (walked) {
            std::optional<enumeration_sums> formed = reported_multiple_step_sums(workspace->model, {ms, ns, r1, r2});
            // Wrapping the sums in std::optional gives both arms of the conditional a common type;
            // a bare struct and std::nullopt have none.
            return formed ? std::optional(sums_of(*formed)) : std::nullopt;
        }
        std::optional<approach_plan> plan = plan_of(workspace->model, {ms, ns}, r1, r2);
        return plan ? std::optional(sums_of(plan->sums)) : std::nullopt;
    });
}

ortavin_status ortavin_plan_at(ortavin_workspace *workspace, double r1, double r2, ortavin_plan *plan)
{
    if (!is_probability(r1) || !is_probability(r2))
        return ORTAVIN_OUT_OF_RANGE;
    // The return type is spelled out because the lambda returns std::nullopt in one place and an
    // ortavin_plan in another, from which no single type could be deduced.
    return computed(plan, [&]() -> std::optional<ortavin_plan> {
        std::optional<approach_plan> formed = ::plan_at(workspace->model, r1, r2);
        if (!formed)
            return std::nullopt;
        return ortavin_plan{approach_of(formed->best), sums_of(formed->sums)};
    });
}

ortavin_status ortavin_lower_limits_of(int32_t x, int32_t n, double confidence, ortavin_lower_limits *limits)
{
    // x >= 1 together with x <= n also forces n >= 1, so n has no test of its own; x = 0 is
    // refused whatever n is.
    if (x < 1 || x > n || !is_probability(confidence))
        return ORTAVIN_OUT_OF_RANGE;
    lower_limits found = one_sided_lower_limits(x, n, confidence);
    *limits = {found.jeffreys, found.wald, found.score, found.second_order, found.clopper_pearson};
    // ORTAVIN_OK says only that the inputs were in range: a closed formula's -1 or NaN comes back
    // in its field under this status.
    return ORTAVIN_OK;
}
