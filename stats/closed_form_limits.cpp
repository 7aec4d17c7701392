// The Wald, score and second-order lower confidence limits, for x successes in
// n trials at confidence level c, z = Phi^-1(c), p = x / n:
//
//   Wald:         p - z sqrt(p (1 - p) / n)
//   score:        (z^2 / 2 + x) / (n + z^2) - sqrt(n) z sqrt(z^2 / (4n) + p (1 - p)) / (n + z^2)
//   second order: (x + s) / (2s + n) - (z / sqrt(n)) sqrt(q + (g1 q + g2) / n)
//                 s = z^2 / 3 + 1/6, q = p (1 - p),
//                 g1 = -(13 z^2 + 17) / 18, g2 = z^2 / 18 + 7/36
//
// each clamped to [0, 1]. Below c = 1/2 z is negative and the limit lies above
// p. The formulas are written once, for doubles and for the 166-bit numbers
// that decide a fifth decimal near a rounding boundary. Their double
// evaluation is within 2^-40 (1 + |z|)^2 of the exact value: a few roundings
// of terms no larger than (1 + |z|)^2 (|z| < 38.5 for every level short of 0
// and 1), with room for the normal quantile's own few units in the last place.
#include <cmath>
#include <limits>

#include "stats/lower_confidence_limits.h"
#include "stats/normal_quantile.h"
#include "stats/settled_limit.h"

namespace {

enum closed_form { WALD, SCORE, SECOND_ORDER };

template <class Real> Real formula_limit(closed_form form, std::int32_t x, std::int32_t n, Real z)
{
    using std::sqrt;
    const Real successes = x, trials = n;
    Real p = successes / trials;
    const Real z_squared = z * z;
    switch (form) {
    case WALD:
        return p - z * sqrt((1 - p) * p / trials);
    case SCORE: {
        const Real denominator = trials + z_squared;
        const Real centre = (z_squared / 2 + successes) / denominator;
        const Real spread = sqrt(z_squared / (4 * trials) + p * (1 - p));
        return centre - ((sqrt(trials) * z) * spread) / denominator;
    }
    case SECOND_ORDER: {
        const Real shift = z_squared / 3 + Real(1) / 6;
        const Real centre = (successes + shift) / (2 * shift + trials);
        const Real q = p * (1 - p);
        const Real gamma1 = (13 * z * z + 17) / -18;
        const Real gamma2 = z_squared / 18 + Real(7) / 36;
        const Real spread = sqrt(q + (gamma1 * q + gamma2) / trials);
        return centre - (z / sqrt(trials)) * spread;
    }
    }
    return p; // not reached: every form is handled above
}

template <class Real> Real clamped(Real limit)
{
    if (limit < 0)
        return 0;
    if (limit > 1)
        return 1;
    return limit;
}

// The limit as the level falls to 0, where the form has one.
double limit_at_level_zero(closed_form form, std::int32_t x)
{
    if (form == SECOND_ORDER)
        return std::numeric_limits<double>::quiet_NaN();
    if (form == WALD && x == 0)
        return 0;
    return 1;
}

double closed_form_limit(closed_form form, std::int32_t x, std::int32_t n, double level)
{
    if (n < 1 || x < 0 || x > n || !(level >= 0 && level <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    if (level == 1)
        return 0;
    if (level == 0)
        return limit_at_level_zero(form, x);
    if (x == 0 && level >= 0.5)
        return 0;
    const double z = normal_quantile_at_level<double>(level);
    const double computed = clamped(formula_limit(form, x, n, z));
    const double bound = 0x1p-40 * (1 + std::fabs(z)) * (1 + std::fabs(z));
    return settled_limit(computed, bound, [&](const reference_real &boundary) {
        const reference_real exact =
            clamped(formula_limit(form, x, n, normal_quantile_at_level<reference_real>(level)));
        return exact < boundary ? -1 : exact > boundary ? 1 : 0;
    });
}

} // namespace

double lower_limit_wald(std::int32_t x, std::int32_t n, double level)
{
    return closed_form_limit(WALD, x, n, level);
}

double lower_limit_score(std::int32_t x, std::int32_t n, double level)
{
    return closed_form_limit(SCORE, x, n, level);
}

double lower_limit_second_order(std::int32_t x, std::int32_t n, double level)
{
    return closed_form_limit(SECOND_ORDER, x, n, level);
}
