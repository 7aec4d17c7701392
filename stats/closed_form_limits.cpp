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
// p. The formulas are written once, for long double and 113-bit numbers that
// carry a bound through each operation, for doubles, and for the 166-bit
// numbers that decide a fifth decimal near a rounding boundary. The limit is
// the double nearest the exact one where the bound in long double, else in
// 113-bit numbers, leaves one double (so the same bits on every platform);
// else the double evaluation, within 2^-40 (1 + |z|)^2 of the exact value: a
// few roundings of terms no larger than (1 + |z|)^2 (|z| < 38.5 for every
// level short of 0 and 1), with room for the normal quantile's own few units
// in the last place. Either way its five decimals are then settled.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>

#include "numerics/nearest_double.h"
#include "stats/double_policy.h"
#include "stats/lower_confidence_limits.h"
#include "stats/nearest_root.h"
#include "stats/normal_quantile.h"
#include "stats/settled_limit.h"

namespace {

enum closed_form { WALD, SCORE, SECOND_ORDER };

// A number with a bound on its distance from the exact number it stands for,
// carried through each operation: the bounds of the operands, and the
// rounding of the result (IEEE arithmetic in long double, correctly rounded
// operations in Boost's binary floating point).
template <class Real> struct bounded {
    Real value = 0, error = 0;
    bool radicand_in_doubt = false; // a square root's radicand may be negative, its root not a number

    bounded(std::int32_t whole) : value(whole) {} // exact for every whole number here
    bounded(Real v, Real e, bool doubt = false) : value(v), error(e), radicand_in_doubt(doubt) {}

    // The rounding of a result v to nearest: at most half a unit in the last
    // place of the exact result, within epsilon / 2 (1 + epsilon) |v|.
    static Real rounding(const Real &v)
    {
        const Real epsilon = std::numeric_limits<Real>::epsilon();
        return epsilon / 2 * (1 + epsilon) * abs_of(v);
    }
    static Real abs_of(const Real &v) { return v < 0 ? -v : v; }

    friend bounded operator+(const bounded &a, const bounded &b)
    {
        const Real v = a.value + b.value;
        return {v, a.error + b.error + rounding(v), a.radicand_in_doubt || b.radicand_in_doubt};
    }
    friend bounded operator-(const bounded &a, const bounded &b)
    {
        const Real v = a.value - b.value;
        return {v, a.error + b.error + rounding(v), a.radicand_in_doubt || b.radicand_in_doubt};
    }
    friend bounded operator-(const bounded &a) { return {-a.value, a.error, a.radicand_in_doubt}; }
    friend bounded operator*(const bounded &a, const bounded &b)
    {
        const Real v = a.value * b.value;
        return {v, abs_of(a.value) * b.error + abs_of(b.value) * a.error + a.error * b.error + rounding(v),
                a.radicand_in_doubt || b.radicand_in_doubt};
    }
    // |a'/b' - a/b| <= (|a' - a| + |a/b| |b' - b|) / |b'|, |b'| >= |b| - e_b;
    // a divisor that may be 0 leaves no bound.
    friend bounded operator/(const bounded &a, const bounded &b)
    {
        const Real v = a.value / b.value;
        const Real room = abs_of(b.value) - b.error;
        if (!(room > 0))
            return {v, std::numeric_limits<Real>::infinity()};
        return {v,
                (a.error + abs_of(v) * (1 + 2 * std::numeric_limits<Real>::epsilon()) * b.error) / room +
                    rounding(v),
                a.radicand_in_doubt || b.radicand_in_doubt};
    }
    // |sqrt(a') - sqrt(a)| = |a' - a| / (sqrt(a') + sqrt(a)) <= e / sqrt(a);
    // where a - e is not above 0, |sqrt(a') - sqrt(a)| <= sqrt(a + e) for
    // every a' from 0 to a + e, and the radicand is in doubt.
    friend bounded sqrt(const bounded &a)
    {
        using std::sqrt;
        const Real v = sqrt(a.value);
        if (!(a.value >= 0))
            return {v, std::numeric_limits<Real>::infinity(), true};
        if (!(a.value - a.error > 0))
            return {v, sqrt(a.value + a.error) + rounding(v), true};
        return {v, a.error / v + rounding(v), a.radicand_in_doubt};
    }
};

// The double nearest a long double or a wider number.
double to_nearest(long double value)
{
    return double(value);
}

double to_nearest(const refining_real &value)
{
    return nearest_double(value);
}

// z = Phi^-1(c) in Real from the double nearest it, by one Newton step on
// t - Q(|z|) (stats/normal_quantile.cpp), with the bound of that step: four
// times |z| / 2 h^2, e (1 + |z| + Q / phi) for the evaluation, e the long
// double allowance of stats/nearest_root.h (the measured error is below a
// quarter of it) or, in 113-bit numbers, the 113-bit steps' own 2^-90, and
// 4 epsilon |z|.
template <class Real> bounded<Real> bounded_normal_quantile(double level, double nearest)
{
    using std::exp;
    using std::sqrt;
    const double tail = level > 0.5 ? 1 - level : level;
    const Real magnitude = std::fabs(nearest), epsilon = std::numeric_limits<Real>::epsilon();
    const Real density = exp(-magnitude * magnitude / 2) / sqrt(2 * boost::math::constants::pi<Real>());
    const Real upper = boost::math::erfc(magnitude / sqrt(Real(2)), double_policy()) / 2;
    const Real change = (Real(tail) - upper) / density;
    const Real z = magnitude - change;
    const Real allowance = std::is_same<Real, long double>::value ? Real(quick_allowance()) : Real(0x1p-90);
    const Real error = 2 * z * change * change + allowance * (1 + z + upper / density) + 4 * epsilon * z;
    return level > 0.5 ? bounded<Real>(z, error) : bounded<Real>(-z, error);
}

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

// The double nearest the exact limit, clamped to [0, 1], from the formula in
// Real (long double where the quick steps of stats/nearest_root.h are taken)
// with its bound: where the bound, clamped too, leaves one double, that
// one; nullopt where it does not, or where a radicand is in doubt for the
// second-order formula (whose radicand can be negative; those of Wald and the
// score, p (1 - p) / n and z^2 / (4n) + p (1 - p), never are).
template <class Real>
std::optional<double> decided_limit(closed_form form, std::int32_t x, std::int32_t n, double level, double z)
{
    if (!std::isfinite(z) || (std::is_same<Real, long double>::value && !QUICK_STEPS_TAKEN))
        return std::nullopt;
    if (form == WALD && (x == 0 || x == n))
        return x == 0 ? 0.0 : 1.0; // p, the spread being 0
    const bounded<Real> limit = formula_limit(form, x, n, bounded_normal_quantile<Real>(level, z));
    const Real error = limit.error + 4 * std::numeric_limits<Real>::epsilon() * bounded<Real>::abs_of(limit.value);
    if (!(error < std::numeric_limits<Real>::infinity()) || !(limit.value == limit.value) ||
        (limit.radicand_in_doubt && form == SECOND_ORDER))
        return std::nullopt;
    if (limit.value + error <= 0)
        return 0.0;
    if (limit.value - error >= 1)
        return 1.0;
    const Real lowest = limit.value - error, highest = limit.value + error;
    const double low = lowest > 0 ? to_nearest(lowest) : 0.0, high = highest < 1 ? to_nearest(highest) : 1.0;
    if (low != high)
        return std::nullopt;
    return low;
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
    std::optional<double> decided = decided_limit<long double>(form, x, n, level, z);
    if (!decided)
        decided = decided_limit<refining_real>(form, x, n, level, z);
    const double computed = decided ? *decided : clamped(formula_limit(form, x, n, z));
    const double bound = decided ? 0x1p-52 * computed : 0x1p-40 * (1 + std::fabs(z)) * (1 + std::fabs(z));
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
