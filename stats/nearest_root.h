// The double nearest the positive root r of an equation g(x) = 0, found from
// a start computed in doubles (whose last bits rest on the platform's own
// library) by Newton's steps in 113-bit binary floating point:
//
//   x' = x - g(x) / g'(x),   |x' - r| <= |g'' / (2 g')| (x - r)^2 (to first order)
//
// With h = g(x) / g'(x) the step just taken, x - r is h to first order, so the
// error of x' is taken as e = 4 |g'' / (2 g')| h^2 + 2^-90 x' (four times the
// first-order bound, and the 113-bit evaluation's own error, far above the few
// thousand units of 2^-112 of Boost's worst). Steps go on until e < 2^-60 x'.
// The double is then decided, not merely rounded: where no midpoint between
// two doubles lies within e of x', every number there has the same nearest
// double; where one does, side(m) says which side of that midpoint m the exact
// root lies on (negative below, positive above, 0 at m, where the even double
// is taken), from the caller's exact or 166-bit test. So the start's last
// bits, and the platform, never reach the result.
//
// Most roots are decided far more cheaply, before any of that: Newton's steps
// in long double (the x87 format of 64 bits; not on the page, see below) with
// the caller's bound on the error its evaluation of g leaves in the root.
// Where at most one midpoint lies within that bound and the steps' own, the
// double is decided there, side(m) settling the midpoint; only where more than
// one does do the 113-bit steps run.
//
// 113 bits, the width of the page's long double (IEEE quadruple precision):
// Boost.Math assigns long double constants to its 113-bit approximations,
// which compiles only for a type at least that wide there; above 113 bits its
// generic series cost about five times as much.
#ifndef ORTAVIN_STATS_NEAREST_ROOT_H
#define ORTAVIN_STATS_NEAREST_ROOT_H

#include <cmath>
#include <limits>
#include <optional>

#include "numerics/multiprecision.h"
#include "numerics/nearest_double.h"

using refining_real = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<113, boost::multiprecision::digit_base_2>, boost::multiprecision::et_off>;

// One Newton step at x: the change g(x) / g'(x) and |g''(x) / (2 g'(x))|.
struct newton_step {
    refining_real change;
    refining_real curvature;
};

// At most this many steps: a start within 2^-30 needs one or two.
const int MOST_NEWTON_STEPS = 8;

// The double nearest r from x (> 0) with |x - r| <= bound < 2^-60 x; nullopt
// where the bound spans more than one midpoint.
template <class Side> std::optional<double> decided_nearest_double(const refining_real &x, const refining_real &bound,
                                                                   Side side)
{
    const double low = nearest_double(x - bound), high = nearest_double(x + bound);
    if (low == high)
        return low;
    if (std::nextafter(low, high) != high)
        return std::nullopt;
    const refining_real midpoint = (refining_real(low) + refining_real(high)) / 2;
    const int where = side(midpoint);
    if (where == 0)
        return std::fmod(std::ldexp(low, -std::ilogb(low) + 52), 2) == 0 ? low : high;
    return where < 0 ? low : high;
}

// One Newton step in long double: the change g(x) / g'(x), |g''(x) / (2 g'(x))|,
// and a bound on the error in the root that the evaluation of g(x) and g'(x)
// at x leaves after the step.
struct quick_newton_step {
    long double change;
    long double curvature;
    long double evaluation_bound;
};

// Whether the quick steps are taken: where long double is the x87 format of
// 64 bits (Linux and Windows on x86), whose C libraries compute its functions
// to its precision. The page's long double has 113 bits, but its C library
// computes some of their functions in doubles, so there the 113-bit steps
// alone serve.
constexpr bool QUICK_STEPS_TAKEN = std::numeric_limits<long double>::digits == 64;

// The unit of a long double evaluation's bound: 8 epsilon, 16 units of 2^-64
// (the errors measured stay below 4).
inline long double quick_allowance()
{
    return 8 * std::numeric_limits<long double>::epsilon();
}

// At most this many long double steps: a start within a few units in the last
// place of a double needs one.
const int MOST_QUICK_NEWTON_STEPS = 3;

// The double nearest the positive root from start by quick_step(x) (nullopt
// outside the domain), decided within e = 4 |g'' / (2 g')| h^2 + the
// evaluation's bound + 4 units in the last place of x as above, side(m)
// settling the one midpoint m within it. nullopt where e spans more than one
// midpoint or is not below 2^-50 x, and where the steps leave the positive
// numbers; the steps go on while the first term is not below 2^-60 x.
template <class QuickStep, class Side>
std::optional<double> quickly_decided_root(double start, QuickStep quick_step, Side side)
{
    if (!QUICK_STEPS_TAKEN)
        return std::nullopt;
    long double x = start;
    for (int i = 0; i < MOST_QUICK_NEWTON_STEPS; i++) {
        const std::optional<quick_newton_step> taken = quick_step(x);
        if (!taken)
            return std::nullopt;
        x -= taken->change;
        if (!(x > 0))
            return std::nullopt;
        const long double stepping = 4 * taken->curvature * taken->change * taken->change;
        if (!(stepping < x * 0x1p-60L) && i + 1 < MOST_QUICK_NEWTON_STEPS)
            continue;
        const long double bound =
            stepping + taken->evaluation_bound + 4 * std::numeric_limits<long double>::epsilon() * x;
        if (!(bound < x * 0x1p-50L))
            return std::nullopt;
        return decided_nearest_double(refining_real(x), refining_real(bound), side);
    }
    return std::nullopt;
}

// The double nearest the positive root, from start by step(x) (nullopt where
// x is outside the equation's domain or its derivative vanishes) and side(m);
// nullopt where the steps leave the positive numbers or do not settle.
template <class Step, class Side> std::optional<double> nearest_root(double start, Step step, Side side)
{
    refining_real x = start;
    for (int i = 0; i < MOST_NEWTON_STEPS; i++) {
        const std::optional<newton_step> taken = step(x);
        if (!taken)
            return std::nullopt;
        x -= taken->change;
        if (!(x > 0))
            return std::nullopt;
        const refining_real bound = 4 * taken->curvature * taken->change * taken->change + x * refining_real(0x1p-90);
        if (bound < x * refining_real(0x1p-60))
            return decided_nearest_double(x, bound, side);
    }
    return std::nullopt;
}

#endif
