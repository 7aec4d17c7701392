// A limit computed in doubles, brought to show the exact limit's five
// decimals. Where no rounding boundary of the fifth decimal lies within the
// bound of the computed value, the computed value shows them. Otherwise the
// boundary b = (2j + 1) / 200000 nearest it is formed in 166-bit binary
// floating point and the caller's side(b) says where the exact limit lies
// (negative below b, positive above, 0 at b); the value returned is the
// computed one if it shows those decimals, else the double next to b on the
// exact limit's side. At b itself the computed value stands.
#ifndef ORTAVIN_STATS_SETTLED_LIMIT_H
#define ORTAVIN_STATS_SETTLED_LIMIT_H

#include "numerics/five_decimals.h"
#include "numerics/multiprecision.h"

using reference_real = boost::multiprecision::cpp_bin_float_50;

template <class Side> double settled_limit(double computed, double bound, Side side)
{
    if (five_decimals_settled(computed, bound))
        return computed;
    const long j = nearest_five_decimal_boundary(computed);
    const int exact_side = side(reference_real(2 * j + 1) / 200000);
    if (exact_side == 0)
        return computed;
    const boost::multiprecision::cpp_int decimals = exact_side < 0 ? j : j + 1;
    return showing_five_decimals(computed, double(2 * j + 1) / 200000, decimals);
}

#endif
