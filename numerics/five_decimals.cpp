// Five-decimal comparisons through the exact values of the doubles
// (numerics/exact_dyadic.h), so a tie is told from a near tie.
#include "numerics/five_decimals.h"

#include <cmath>

#include "numerics/exact_dyadic.h"

using boost::multiprecision::cpp_int;

double rounding_growth(double operations)
{
    const double u = 0x1p-53;
    return operations * u / (1 - operations * u);
}

bool same_five_decimals(double a, double b)
{
    return hundred_thousandths(exact_value(a)) == hundred_thousandths(exact_value(b));
}

bool five_decimals_settled(double value, double bound)
{
    if (!std::isfinite(value))
        return true;
    // The distance to the nearest boundary, approximately (within 1e-14 for
    // values of moderate size).
    double scaled = value * 100000;
    double distance = std::fabs(scaled - std::floor(scaled) - 0.5) / 100000;
    if (distance > bound + 1e-12 * (1 + std::fabs(value)))
        return true;
    double low = std::nextafter(value - bound, -HUGE_VAL), high = std::nextafter(value + bound, HUGE_VAL);
    return same_five_decimals(low, high);
}

long nearest_five_decimal_boundary(double value)
{
    return long(std::floor(value * 100000));
}

double showing_five_decimals(double computed, double start, const cpp_int &decimals)
{
    if (hundred_thousandths(exact_value(computed)) == decimals)
        return computed;
    double shown_value = start;
    for (;;) {
        cpp_int shown = hundred_thousandths(exact_value(shown_value));
        if (shown == decimals)
            return shown_value;
        shown_value = std::nextafter(shown_value, shown < decimals ? HUGE_VAL : -HUGE_VAL);
    }
}
