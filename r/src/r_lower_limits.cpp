// The five lower limits of the one-sided confidence interval [L, 1] from x
// successes in n trials, element by element over vectors of one length, one
// row per method in the order Jeffreys, Wald, score, second-order,
// Clopper-Pearson. NA where a limit is not a number. The R function has checked every
// element (1 <= x <= n < 2^31, a level from 0 to 1) in R's words, for any n
// from 1 on; a long vector can be interrupted between its elements.
#include <cmath>
#include <cstdint>

#include <Rcpp.h>

#include "engine/interval_methods.h"

namespace {

double limit_or_na(double limit)
{
    return std::isnan(limit) ? NA_REAL : limit;
}

} // namespace

// The R names of the interval methods, in the order of the rows of each x and n.
// [[Rcpp::export(.interval_methods)]]
Rcpp::CharacterVector interval_method_r_names()
{
    Rcpp::CharacterVector ids(INTERVAL_METHOD_COUNT);
    for (R_xlen_t k = 0; k < INTERVAL_METHOD_COUNT; k++)
        ids[k] = INTERVAL_METHODS[k].r_name;
    return ids;
}

// The titles of the interval methods, as the pilot's report names them
// ("Clopper-Pearson"), by their R names.
// [[Rcpp::export(.interval_method_titles)]]
Rcpp::CharacterVector interval_method_titles()
{
    Rcpp::CharacterVector titles(INTERVAL_METHOD_COUNT), names(INTERVAL_METHOD_COUNT);
    for (R_xlen_t k = 0; k < INTERVAL_METHOD_COUNT; k++) {
        titles[k] = INTERVAL_METHODS[k].title;
        names[k] = INTERVAL_METHODS[k].r_name;
    }
    titles.names() = names;
    return titles;
}

// [[Rcpp::export(.lower_limits)]]
Rcpp::List lower_limit_table(Rcpp::NumericVector x, Rcpp::NumericVector n, Rcpp::NumericVector confidence)
{
    const R_xlen_t count = x.size();
    const R_xlen_t rows = count * INTERVAL_METHOD_COUNT;
    Rcpp::IntegerVector row_x(rows), row_n(rows);
    Rcpp::NumericVector row_confidence(rows), lower_limit(rows);
    Rcpp::CharacterVector method(rows);
    for (R_xlen_t i = 0; i < count; i++) {
        if (i % 64 == 63)
            Rcpp::checkUserInterrupt();
        const std::int32_t successes = std::int32_t(x[i]), trials = std::int32_t(n[i]);
        const lower_limits limits = one_sided_lower_limits(successes, trials, confidence[i]);
        for (R_xlen_t k = 0; k < INTERVAL_METHOD_COUNT; k++) {
            const R_xlen_t row = i * INTERVAL_METHOD_COUNT + k;
            row_x[row] = successes;
            row_n[row] = trials;
            row_confidence[row] = confidence[i];
            method[row] = INTERVAL_METHODS[k].r_name;
            lower_limit[row] = limit_or_na(limit_by_method(limits, INTERVAL_METHODS[k].method));
        }
    }
    return Rcpp::List::create(Rcpp::Named("x") = row_x, Rcpp::Named("n") = row_n,
                              Rcpp::Named("confidence") = row_confidence, Rcpp::Named("method") = method,
                              Rcpp::Named("lower_limit") = lower_limit);
}
