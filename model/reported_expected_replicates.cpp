// The multiple-step sums with their five decimals settled (the bounds are
// derived in model/reported_expected_replicates.h).
//
// The exact sum: with the factors U (unmarked outcome) and V (marked) as the
// dyadic numbers nu 2^eu and nv 2^ev (both at most 1, so eu, ev <= 0),
//   sum over classes of depth * sequences * nu^(depth - marked) nv^marked
//       * 2^(eu (depth - marked) + ev marked),
// every term a whole number times 2^(ns min(eu, ev)).
#include "model/reported_expected_replicates.h"

#include <cmath>
#include <vector>

#include "model/model_workspace.h"
#include "numerics/exact_dyadic.h"
#include "numerics/five_decimals.h"
#include "model/replicate_aggregated_enumeration.h"
#include "model/replicate_class_counts.h"

using boost::multiprecision::cpp_int;

namespace {

// How far a sum of terms terms, each within a relative rounding_growth(steps),
// can lie from the exact sum.
double sum_error_bound(double sum, double terms, double steps)
{
    double g_sum = rounding_growth(terms > 1 ? terms - 1 : 0);
    double g_term = rounding_growth(steps);
    double relative = (g_sum + g_term / (1 - g_term)) / (1 - g_sum);
    return relative * std::fabs(sum) * (1 + 0x1p-50) + terms * 0x1p-1000;
}

// The factors of one unmarked and one marked outcome, exactly.
struct exact_factors {
    dyadic unmarked, marked;
};

exact_factors factors_of(genotype_half half, double r)
{
    dyadic probability = exact_value(r);
    // 1 - r and (1 - r) / 2.
    dyadic complement = complement_of(probability);
    if (half == HETEROZYGOTE_HALF)
        return {{complement.numerator, complement.exponent - 1}, probability};
    return {probability, complement};
}

// The exact sum of the quantity over the classes: each class's probability
// times depth * sequences (the expected replicates) or times its reliable
// sequences (the reliability).
dyadic exact_sum(const class_counts &counts, std::int32_t ns, const exact_factors &factors, genotype_quantity quantity)
{
    std::vector<cpp_int> unmarked_powers(std::size_t(ns) + 1), marked_powers(std::size_t(ns) + 1);
    unmarked_powers[0] = marked_powers[0] = 1;
    for (std::size_t e = 1; e <= std::size_t(ns); e++) {
        unmarked_powers[e] = unmarked_powers[e - 1] * factors.unmarked.numerator;
        marked_powers[e] = marked_powers[e - 1] * factors.marked.numerator;
    }
    const std::int64_t eu = factors.unmarked.exponent, ev = factors.marked.exponent;
    const std::int64_t common = ns * std::min(eu, ev);
    cpp_int sum = 0;
    for (std::int32_t c = 0; c < counts.class_total; c++) {
        const sequence_class &group = counts.classes[c];
        std::int32_t unmarked = group.depth - group.marked;
        cpp_int term = unmarked_powers[std::size_t(unmarked)] * marked_powers[std::size_t(group.marked)];
        term *= quantity == EXPECTED_REPLICATES ? std::int64_t(group.depth) * group.sequences : group.reliable_sequences;
        sum += term << unsigned(eu * unmarked + ev * group.marked - common);
    }
    return {sum, common};
}

} // namespace

std::optional<double> reported_sum(model_workspace &workspace, genotype_quantity quantity, genotype_half half,
                                   run_limits run, double r, double computed, sum_order order)
{
    const class_counts *counts =
        half == HETEROZYGOTE_HALF ? heterozygote_class_counts(workspace, run) : homozygote_class_counts(workspace, run);
    if (counts == nullptr)
        return std::nullopt;
    if (order == WALK_ORDER) {
        // Every stopping sequence is one of the partial sequences the walk visits.
        double sequences = double(counts->partial_sequences);
        if (five_decimals_settled(computed, sum_error_bound(computed, sequences, 2.0 * run.ns + 1)))
            return computed;
        std::optional<genotype_sums> by_classes = half == HETEROZYGOTE_HALF
                                                      ? aggregate_heterozygote(workspace, run.ms, run.ns, r)
                                                      : aggregate_homozygote(workspace, run.ms, run.ns, r);
        if (!by_classes)
            return std::nullopt;
        double class_sum = quantity == EXPECTED_REPLICATES ? by_classes->expected_replicates : by_classes->reliability;
        if (five_decimals_settled(class_sum, sum_error_bound(class_sum, counts->class_total, run.ns + 5.0)))
            return same_five_decimals(computed, class_sum) ? computed : class_sum;
    } else if (five_decimals_settled(computed, sum_error_bound(computed, counts->class_total, run.ns + 5.0))) {
        return computed;
    }
    const dyadic exact = exact_sum(*counts, run.ns, factors_of(half, r), quantity);
    return showing_five_decimals(computed, nearest_double(exact), hundred_thousandths(exact));
}

std::optional<double> reported_sum_bound(model_workspace &workspace, genotype_half half, run_limits run,
                                         double reported)
{
    const class_counts *counts =
        half == HETEROZYGOTE_HALF ? heterozygote_class_counts(workspace, run) : homozygote_class_counts(workspace, run);
    if (counts == nullptr)
        return std::nullopt;
    const double walk = sum_error_bound(reported, double(counts->partial_sequences), 2.0 * run.ns + 1);
    const double classes = sum_error_bound(reported, counts->class_total, run.ns + 5.0);
    return std::fmax(walk, classes) + 4 * std::fabs(reported) * 0x1p-52;
}

std::optional<dyadic> exact_multiple_step_sum(model_workspace &workspace, genotype_quantity quantity,
                                              genotype_half half, run_limits run, double r)
{
    const class_counts *counts =
        half == HETEROZYGOTE_HALF ? heterozygote_class_counts(workspace, run) : homozygote_class_counts(workspace, run);
    if (counts == nullptr)
        return std::nullopt;
    return exact_sum(*counts, run.ns, factors_of(half, r), quantity);
}

std::optional<double> reported_expected_replicates(model_workspace &workspace, genotype_half half, run_limits run,
                                                   double r, double computed, sum_order order)
{
    return reported_sum(workspace, EXPECTED_REPLICATES, half, run, r, computed, order);
}
