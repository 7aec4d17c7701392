// The threshold table: for every approach (m, n) in the ranges, the smallest
// R1 and R2 at which P(E1) and P(E2) reach the confidence level, by the
// bisections the calculator's table uses.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/request_checks.h"
#include "r_rejection.h"

// [[Rcpp::export(.thresholds)]]
Rcpp::List threshold_table(int nmin, int nmax, int mmin, int mmax, double confidence, bool binomial_e1)
{
    const threshold_table_request request = {nmin, nmax, mmin, mmax, confidence, binomial_e1};
    stop_if_rejected(threshold_table_rejection(request));
    const trial_probability &e1 = binomial_e1 ? E1_BINOMIAL : E1_MULTINOMIAL;
    model_workspace workspace;
    std::vector<int> ms, ns;
    std::vector<double> r1, r2;
    for (std::int32_t m = mmin; m <= mmax; m++)
        for (std::int32_t n = std::max(nmin, m); n <= nmax; n++) {
            Rcpp::checkUserInterrupt();
            ms.push_back(m);
            ns.push_back(n);
            r1.push_back(r1_threshold(workspace, e1, m, n, confidence));
            r2.push_back(r2_threshold(workspace, E2_HOMOZYGOTE, m, n, confidence));
        }
    return Rcpp::List::create(Rcpp::Named("confidence") = Rcpp::NumericVector(ms.size(), confidence),
                              Rcpp::Named("m") = ms, Rcpp::Named("n") = ns, Rcpp::Named("r1_threshold") = r1,
                              Rcpp::Named("r2_threshold") = r2);
}
