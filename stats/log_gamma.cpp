// ln Gamma(v) by the Lanczos approximation with six terms, v > 0:
//
//   w = v - 1, t = w + 5.5
//   ln Gamma(v) = ln(2.50662827465 * s) + (w + 0.5) ln t - t
//   s = 1 + 76.18009173 / (w + 1) - 86.50532033 / (w + 2) + 24.01409822 / (w + 3)
//         - 1.231739516 / (w + 4) + 0.00120858003 / (w + 5) - 5.36382e-06 / (w + 6)
//
// The scale factor is this 12-digit value of sqrt(2 pi), not the full-precision
// one; with it ln Gamma(1) and ln Gamma(2) come out near -3.4e-11 and -7.8e-11.
// The denominators are formed by adding 1 to w repeatedly, the series left to right.
//
// ln B(a, b) = (ln Gamma(a) + ln Gamma(b)) - ln Gamma(a + b).
#include <cmath>

#include "numerics/rounded_exp_log.h"
#include "stats/distribution_functions.h"

double log_gamma(double v)
{
    double w = v - 1;
    double t = w + 5.5;
    double front = (w + 0.5) * rounded_log(t) - t;

    double y = w + 1;
    double s = 1 + 76.18009173 / y;
    y = y + 1;
    s = s - 86.50532033 / y;
    y = y + 1;
    s = s + 24.01409822 / y;
    y = y + 1;
    s = s - 1.231739516 / y;
    y = y + 1;
    s = s + 0.00120858003 / y;
    y = y + 1;
    s = s - 5.36382e-06 / y;
    return rounded_log(2.50662827465 * s) + front;
}

double log_beta(double a, double b)
{
    return (log_gamma(a) + log_gamma(b)) - log_gamma(a + b);
}
