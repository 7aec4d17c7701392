// The plan at per-replicate reliabilities R1 and R2: the approach (m, n) with
// the fewest replicates at which both P(E1) and P(E2) reach the level (n up
// to 30), and the expected replicates of the multiple-step method with ms = m
// and ns = n, the values a one-point scan gives at the scan's level. NA where
// no approach reaches the level.
#include <optional>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/reliability_ranges.h"
#include "r_rejection.h"

// [[Rcpp::export(.plan)]]
Rcpp::List plan_table(Rcpp::NumericVector r1, Rcpp::NumericVector r2, Rcpp::NumericVector confidence)
{
    const R_xlen_t count = r1.size();
    for (R_xlen_t i = 0; i < count; i++) {
        stop_if_rejected(reliability_rejection(r1[i], r2[i]));
        stop_if_rejected(confidence_rejection(confidence[i]));
    }
    Rcpp::IntegerVector m(count), n(count);
    Rcpp::NumericVector het_expected(count), hom_expected(count);
    model_workspace workspace;
    for (R_xlen_t i = 0; i < count; i++) {
        Rcpp::checkUserInterrupt();
        std::optional<approach_plan> point = plan_at(workspace, r1[i], r2[i], confidence[i]);
        if (!point)
            stop_for_lack_of_memory();
        const bool reached = !is_no_approach(point->best);
        m[i] = reached ? point->best.m : NA_INTEGER;
        n[i] = reached ? point->best.n : NA_INTEGER;
        het_expected[i] = reached ? point->sums.het_expected_replicates : NA_REAL;
        hom_expected[i] = reached ? point->sums.hom_expected_replicates : NA_REAL;
    }
    return Rcpp::List::create(Rcpp::Named("r1") = r1, Rcpp::Named("r2") = r2, Rcpp::Named("confidence") = confidence,
                              Rcpp::Named("m") = m, Rcpp::Named("n") = n,
                              Rcpp::Named("het_expected_replicates") = het_expected,
                              Rcpp::Named("hom_expected_replicates") = hom_expected);
}
