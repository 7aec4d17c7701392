// The Wald, score and second-order lower confidence limits, for x successes in
// n trials at tail probability alpha, z = normal_quantile(alpha), p = x / n:
//
//   Wald:         p - z sqrt(p (1 - p) / n)
//   score:        (z^2 / 2 + x) / (n + z^2) - sqrt(n) z sqrt(z^2 / (4n) + p (1 - p)) / (n + z^2)
//   second order: (x + s) / (2s + n) - (z / sqrt(n)) sqrt(q + (g1 q + g2) / n)
//                 s = z^2 / 3 + 1/6, q = p (1 - p),
//                 g1 = -(13 z^2 + 17) / 18, g2 = z^2 / 18 + 7/36
//
// z is a magnitude, so alpha and 1 - alpha give the same limits. A limit below
// 0, and every limit at x = 0, is 0. -1 outside the domain: alpha <= 0,
// alpha >= 1, x > n, x < 0, n = 0. A negative radicand leaves the limit not a
// number.
#include <cmath>

#include "stats/distribution_functions.h"
#include "stats/lower_confidence_limits.h"

static bool outside_domain(std::int32_t x, std::int32_t n, double alpha)
{
    return alpha <= 0 || alpha >= 1 || x > n || x < 0 || n == 0;
}

static double clamped_limit(std::int32_t x, double limit)
{
    if (x == 0)
        return 0;
    if (limit < 0)
        return 0;
    return limit;
}

double lower_limit_wald(std::int32_t x, std::int32_t n, double alpha)
{
    if (outside_domain(x, n, alpha))
        return -1;
    double z = normal_quantile(alpha);
    double p = double(x) / double(n);
    double limit = p - z * std::sqrt((1 - p) * p / double(n));
    return clamped_limit(x, limit);
}

double lower_limit_score(std::int32_t x, std::int32_t n, double alpha)
{
    if (outside_domain(x, n, alpha))
        return -1;
    double z = normal_quantile(alpha);
    double p = double(x) / double(n);
    double z_squared = z * z;
    double denominator = double(n) + z_squared;
    double centre = (0.5 * z_squared + double(x)) / denominator;
    double spread = std::sqrt(z_squared / (4.0 * double(n)) + p * (1 - p));
    double limit = centre - ((std::sqrt(double(n)) * z) * spread) / denominator;
    return clamped_limit(x, limit);
}

double lower_limit_second_order(std::int32_t x, std::int32_t n, double alpha)
{
    if (outside_domain(x, n, alpha))
        return -1;
    double z = normal_quantile(alpha);
    double p = double(x) / double(n);
    double z_squared = z * z;
    double shift = z_squared / 3 + 0.16666666666666666;
    double centre = (double(x) + shift) / (2 * shift + double(n));
    double q = p * (1 - p);
    double gamma1 = (13 * z * z + 17) / -18.0;
    double gamma2 = z_squared / 18 + 0.19444444444444445;
    double spread = std::sqrt(q + (gamma1 * q + gamma2) / double(n));
    double limit = centre - (z / std::sqrt(double(n))) * spread;
    return clamped_limit(x, limit);
}
