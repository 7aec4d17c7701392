// The bit pattern of a double, for comparisons that tell -0 from +0 and one
// rounding from another.
#ifndef ORTAVIN_TESTS_DOUBLE_BITS_H
#define ORTAVIN_TESTS_DOUBLE_BITS_H

#include <cstdint>
#include <cstring>

inline std::uint64_t bits_of(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

#endif
