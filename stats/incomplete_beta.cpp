// The regularised incomplete beta function I_x(a, b):
//
//   I_x(a, b) = f * cf(x, a, b) / a                 for x < (a + 1) / (a + b + 2)
//             = 1 - f * cf(1 - x, b, a) / b         otherwise (I_x(a, b) = 1 - I_(1-x)(b, a))
//   f = x^a (1 - x)^b / B(a, b), taken as 0 at x = 0 and x = 1 exactly
//
// cf is the continued fraction
//
//   cf(x, a, b) = 1 / (1 + d1 / (1 + d2 / (1 + d3 / (1 + ...))))
//   d(2m)     =  m (b - m) x / ((a - 1 + 2m)(a + 2m))          m = 1, 2, ...
//   d(2m + 1) = -(a + m)(a + b + m) x / ((a + 1 + 2m)(a + 2m))  m = 0, 1, ...
//
// evaluated by the forward recurrence of numerators and denominators, one even
// and one odd term per iteration, renormalised by the new denominator each time
// so that the current numerator is the current approximant. It stops when two
// approximants differ by less than 1e-7 relative, or after 100 iterations with
// the last approximant. Neither function tests its arguments.
#include <cmath>

#include "numerics/rounded_exp_log.h"
#include "stats/distribution_functions.h"

double beta_continued_fraction(double x, double a, double b)
{
    double previous_numerator = 1;
    double previous_denominator = 1;
    double numerator = 1;
    double denominator = 1 - (a + b) * x / (a + 1);
    for (int iteration = 1; iteration <= 100; iteration++) {
        double m = iteration;
        double two_m = 2 * m;
        double even = m * (b - m) * x / (((a - 1) + two_m) * (a + two_m));
        double even_numerator = numerator + even * previous_numerator;
        double even_denominator = denominator + even * previous_denominator;
        double odd = -(a + m) * ((a + b) + m) * x / (((a + 1) + two_m) * (a + two_m));
        double odd_numerator = even_numerator + odd * numerator;
        double odd_denominator = even_denominator + odd * denominator;

        double approximant_before = numerator;
        previous_numerator = even_numerator / odd_denominator;
        previous_denominator = even_denominator / odd_denominator;
        numerator = odd_numerator / odd_denominator;
        denominator = 1;
        if (std::fabs(numerator - approximant_before) < 1e-7 * std::fabs(numerator))
            return numerator;
    }
    return numerator;
}

double incomplete_beta(double x, double a, double b)
{
    double front = 0;
    if (x != 0 && x != 1)
        front = rounded_exp(((log_gamma(a + b) - log_gamma(a)) - log_gamma(b)) + a * rounded_log(x) +
                         b * rounded_log(1 - x));
    if (x < (a + 1) / ((a + b) + 2))
        return front * beta_continued_fraction(x, a, b) / a;
    return 1 - front * beta_continued_fraction(1 - x, b, a) / b;
}
