// The p-quantile of the beta(a, b) distribution: the x in [0, 1] with
// I_x(a, b) = p, by Newton's iteration on I_x(a, b) - p, made safe three ways:
//
//   - each step is clamped into [x / 10, 1 - (1 - x) / 10], so a point in (0, 1)
//     stays there and moves at most tenfold toward either end;
//   - a step that makes the residual larger is halved toward x, up to 25 times;
//   - at most 500 steps are taken.
//
// The iteration starts at the mean a / (a + b), kept eps away from 0 and 1,
// eps = (2^-39 + one unit in the last place)^0.75, about 1.566e-9; it stops
// when the Newton step is at most x * eps and returns the clamped new point.
// Only p <= 0.5 is solved directly: a larger p is solved as the (1 - p)-quantile
// of beta(b, a) and reflected, x -> 1 - x.
//
// Once the point has fallen to exactly 0 (p = 0 with a first shape near 1 or
// below), the quantile is 0: the density there would take the logarithm of 0.
//
// -1 when a < 0, b < 0, p < 0 or p > 1 (tested in that order); zero passes.
#include <cmath>
#include <utility>

#include "stats/distribution_functions.h"

double beta_quantile(double p, double a, double b)
{
    if (a < 0)
        return -1;
    if (b < 0)
        return -1;
    if (p < 0)
        return -1;
    if (p > 1)
        return -1;

    double mean = a / (a + b);
    // (1.818989403545857e-12)^0.75, the double nearest it: about 1.566e-9.
    const double eps = 0x1.ae89f995ad3afp-30;
    double start = mean;
    if (!(start < 1 - eps))
        start = 1 - eps;
    if (start < eps)
        start = eps;

    bool reflected = p > 0.5;
    double x = start;
    if (reflected) {
        std::swap(a, b);
        p = 1 - p;
        x = 1 - start;
    }

    double residual = incomplete_beta(x, a, b) - p;
    double quantile;
    for (int steps = 0;;) {
        double step = residual / beta_density(x, a, b);
        double y = x - step;
        if (y > 1 - (1 - x) / 10)
            y = 1 - (1 - x) / 10;
        if (y < x / 10)
            y = x / 10;
        if (std::fabs(step) <= x * eps) {
            quantile = y;
            break;
        }

        // Halve the step toward x while the residual grows. After the 25th
        // halving y is that midpoint and residual still belongs to the 24th:
        // the next step starts from that pair.
        double distribution = incomplete_beta(y, a, b);
        double previous_residual = std::fabs(residual);
        for (int halving = 1; halving <= 25; halving++) {
            residual = distribution - p;
            if (std::fabs(residual) <= previous_residual)
                break;
            y = (y + x) * 0.5;
            if (halving < 25)
                distribution = incomplete_beta(y, a, b);
        }

        x = y;
        steps++;
        if (x == 0 || steps == 500) {
            quantile = x;
            break;
        }
    }
    return reflected ? 1 - quantile : quantile;
}
