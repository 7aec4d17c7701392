// The approach listing: every approach (m, n) in the ranges at which both
// P(E1) and P(E2) reach the confidence level, with the two probabilities.
#include <vector>

#include <Rcpp.h>

#include "engine/approach_search.h"
#include "engine/computations.h"
#include "r_rejection.h"

// [[Rcpp::export(.approaches)]]
Rcpp::List approach_listing(int nmin, int nmax, int mmin, int mmax, double r1, double r2, double confidence,
                            bool binomial_e1)
{
    // Filled by position: the first four values are all int, so a swapped pair would compile
    // without complaint.
    const approach_listing_request request = {nmin, nmax, mmin, mmax, r1, r2, confidence, binomial_e1};
    stop_if_rejected(approach_listing_rejection(request));
    model_workspace workspace;
    const std::vector<approach_listing_row> rows = find_approaches(workspace, request);
    const R_xlen_t count = R_xlen_t(rows.size());
    Rcpp::IntegerVector m(count), n(count);
    Rcpp::NumericVector p_e1(count), p_e2(count);
    // Turns rows into columns: element i of each vector comes from rows[i], so the order
    // find_approaches gave is kept.
    for (R_xlen_t i = 0; i < count; i++) {
        m[i] = rows[std::size_t(i)].m;
        n[i] = rows[std::size_t(i)].n;
        p_e1[i] = rows[std::size_t(i)].p_e1;
        p_e2[i] = rows[std::size_t(i)].p_e2;
    }
    // r1, r2 and confidence are the same for the whole listing and are repeated count times, to
    // make columns as long as m and n: three approaches give three copies of each, and none gives
    // seven columns of length 0.
    return Rcpp::List::create(Rcpp::Named("r1") = Rcpp::NumericVector(count, r1),
                              Rcpp::Named("r2") = Rcpp::NumericVector(count, r2),
                              Rcpp::Named("confidence") = Rcpp::NumericVector(count, confidence),
                              Rcpp::Named("m") = m, Rcpp::Named("n") = n, Rcpp::Named("p_e1") = p_e1,
                              Rcpp::Named("p_e2") = p_e2);
}
