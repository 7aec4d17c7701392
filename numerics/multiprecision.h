// Boost.Multiprecision's whole numbers of any size (cpp_int) and its binary
// floating point of chosen precision (cpp_bin_float), for the results that
// must be known exactly or to more bits than a double holds.
//
// g++ warns of its own inlining within these headers (uninitialised limbs,
// bounds of a copy) where no fault is: those warnings are left off for them.
#ifndef ORTAVIN_NUMERICS_MULTIPRECISION_H
#define ORTAVIN_NUMERICS_MULTIPRECISION_H

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif
