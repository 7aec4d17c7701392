// The five lower limits of the one-sided confidence interval [L, 1] from x
// successes in n trials, element by element over vectors of one length, one
// row per method in the order Jeffreys, Wald, score, second-order,
// Clopper-Pearson. NA where a closed formula gives -1 (a level of exactly 0
// or 1) and where a limit is not a number.
#include <cmath>
#include <cstdint>
#include <string>

#include <Rcpp.h>

#include "engine/interval_methods.h"
#include "engine/request_checks.h"
#include "r_rejection.h"

namespace {

// A whole number given as a double, as a count of the checks: one beyond the
// 64-bit range counts as its bound.
std::int64_t count_of(double value)
{
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return std::int64_t(value);
}

double limit_or_na(double limit)
{
    return std::isnan(limit) ? NA_REAL : limit;
}

} // namespace

// [[Rcpp::export(.lower_limits)]]
Rcpp::List lower_limit_table(Rcpp::NumericVector x, Rcpp::NumericVector n, Rcpp::NumericVector confidence)
{
    const R_xlen_t count = x.size();
    for (R_xlen_t i = 0; i < count; i++)
        stop_if_rejected(lower_limits_rejection({count_of(x[i]), count_of(n[i]), confidence[i]}));
    const R_xlen_t rows = count * INTERVAL_METHOD_COUNT;
    Rcpp::IntegerVector row_x(rows), row_n(rows);
    Rcpp::NumericVector row_confidence(rows), lower_limit(rows);
    Rcpp::CharacterVector method(rows);
    for (R_xlen_t i = 0; i < count; i++) {
        const std::int32_t successes = std::int32_t(x[i]), trials = std::int32_t(n[i]);
        const lower_limits limits = one_sided_lower_limits(successes, trials, confidence[i]);
        for (R_xlen_t k = 0; k < INTERVAL_METHOD_COUNT; k++) {
            const R_xlen_t row = i * INTERVAL_METHOD_COUNT + k;
            row_x[row] = successes;
            row_n[row] = trials;
            row_confidence[row] = confidence[i];
            method[row] = INTERVAL_METHODS[k].id;
            lower_limit[row] = limit_or_na(limit_by_method(limits, INTERVAL_METHODS[k].method));
        }
    }
    return Rcpp::List::create(Rcpp::Named("x") = row_x, Rcpp::Named("n") = row_n,
                              Rcpp::Named("confidence") = row_confidence, Rcpp::Named("method") = method,
                              Rcpp::Named("lower_limit") = lower_limit);
}
