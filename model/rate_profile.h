// How sure a joint fit (model/joint_rate_fit.h) is of R1 or R2: the lower limit
// of the one-sided interval by the profile likelihood, and a posterior.
//
// The profile log-likelihood l_p(r) is the largest objective of the fit (the
// log-likelihood with the frequencies' prior) with the rate held at r, every
// other parameter fitted again (EM from the nearest point fitted). At the
// level 1 - alpha the lower limit is the r below the estimate r^ where
//   2 (l(r^) - l_p(r)) = (z_{1-alpha} + m(r))^2,
// the one-sided likelihood-ratio limit with its signed root's mean m taken
// off (0 where even r near 0 stays within it), z the normal quantile of the
// level, which the caller gives. The signed root sqrt(2 (l(r^) - l_p(r)))
// below the estimate is nearly normal but for its mean, which is not 0 where
// a replicate's outcome is skewed: for n binomial replicates about
//   m(r) = (2 r - 1) / (6 sqrt(n r (1 - r))),
// large near r = 1 (R2 at a locus of few homozygotes, say), where the plain z
// puts the limit too high; n here is the replicates expected behind the rate
// under the fit, and r (1 - r) is taken as at least 1 / n.
//
// The posterior is Jeffreys' prior r^(-1/2) (1 - r)^(-1/2) times exp(l_p(r)),
// summed on a grid of PROFILE_GRID_POINTS midpoints across r^ -+ 6 (r^ - L) / z
// within (0, 1), L the lower limit (all of (0, 1) where L is r^): a step of
// about one standard deviation, at which the midpoint sums of a normal curve's
// moments are exact to about 1e-8. Its mean and variance are matched by a Beta(a, b), which a planner draws from
// in its place.
#ifndef ORTAVIN_MODEL_RATE_PROFILE_H
#define ORTAVIN_MODEL_RATE_PROFILE_H

#include <vector>

#include "model/joint_rate_fit.h"

constexpr int PROFILE_GRID_POINTS = 12;

struct rate_uncertainty {
    double estimate = 0;
    double lower_limit = 0;
    double posterior_mean = 0;
    double posterior_a = 0, posterior_b = 0; // the Beta of the posterior's mean and variance
};

// The rate of the fit `best` of loci (made with settings, one locus's own rate
// when settings.shared_rates is off and loci holds that locus alone), its limit
// at the level whose normal quantile is z (1.6449 at 0.95).
rate_uncertainty profile_rate(const std::vector<locus_replicates> &loci, const fit_result &best,
                              fit_settings settings, held_rate rate, double z);

#endif
