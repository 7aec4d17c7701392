// The policy under which Boost.Math's special functions serve the limits:
// double arithmetic throughout (no promotion to long double, whose width
// differs between the platforms and the page), and no exceptions: a value
// outside a function's domain gives a NaN, an overflow an infinity.
#ifndef ORTAVIN_STATS_DOUBLE_POLICY_H
#define ORTAVIN_STATS_DOUBLE_POLICY_H

#include <boost/math/policies/policy.hpp>

using double_policy = boost::math::policies::policy<
    boost::math::policies::promote_float<false>, boost::math::policies::promote_double<false>,
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>,
    boost::math::policies::indeterminate_result_error<boost::math::policies::ignore_error>>;

#endif
