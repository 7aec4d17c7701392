// Density of the beta(a, b) distribution at x:
//
//   f(x) = exp((a - 1) ln x + (b - 1) ln(1 - x) - ln B(a, b))
//
// -1 when a < 0, b < 0, x < 0 or x > 1 (tested in that order); zero passes.
#include <cmath>

#include "numerics/rounded_exp_log.h"
#include "stats/distribution_functions.h"

double beta_density(double x, double a, double b)
{
    if (a < 0)
        return -1;
    if (b < 0)
        return -1;
    if (x < 0)
        return -1;
    if (x > 1)
        return -1;
    double log_kernel = (a - 1) * rounded_log(x) + (b - 1) * rounded_log(1 - x);
    return rounded_exp(log_kernel - log_beta(a, b));
}
