// P(E1) and P(E2) of approaches (m, n) at per-replicate reliabilities R1 and
// R2, element by element over vectors of one length: the doubles the approach
// listings report, which show the five decimals of the exact sums.
#include <cstdint>

#include <Rcpp.h>

#include "engine/approach_ranges.h"
#include "engine/approach_search.h"
#include "engine/computations.h"
#include "engine/reliability_ranges.h"
#include "r_rejection.h"

// [[Rcpp::export(.correct_call)]]
Rcpp::List correct_call_table(Rcpp::IntegerVector m, Rcpp::IntegerVector n, Rcpp::NumericVector r1,
                              Rcpp::NumericVector r2, bool binomial_e1)
{
    const R_xlen_t count = m.size();
    for (R_xlen_t i = 0; i < count; i++) {
        stop_if_rejected(reliability_rejection(r1[i], r2[i]));
        stop_if_rejected(approach_range_rejection(n[i], n[i], m[i], m[i]));
        if (m[i] > n[i])
            Rcpp::stop("m should be at most n.");
    }
    Rcpp::NumericVector p_e1(count), p_e2(count);
    model_workspace workspace;
    for (R_xlen_t i = 0; i < count; i++) {
        const reported_probabilities reported =
            reported_correct_calls(workspace, m[i], n[i], r1[i], r2[i], binomial_e1);
        p_e1[i] = reported.p_e1;
        p_e2[i] = reported.p_e2;
    }
    return Rcpp::List::create(Rcpp::Named("r1") = r1, Rcpp::Named("r2") = r2, Rcpp::Named("m") = m,
                              Rcpp::Named("n") = n, Rcpp::Named("p_e1") = p_e1, Rcpp::Named("p_e2") = p_e2);
}
