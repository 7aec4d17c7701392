// Distribution functions behind the lower confidence limits: log-gamma, log-beta,
// the beta density, the regularised incomplete beta function, the beta
// quantile and an approximation of the normal critical value. Pure functions
// of doubles; only the density and the quantile test their arguments.
#ifndef ORTAVIN_STATS_DISTRIBUTION_FUNCTIONS_H
#define ORTAVIN_STATS_DISTRIBUTION_FUNCTIONS_H

// ln Gamma(v) for v > 0, by a six-term Lanczos series (absolute error about 1e-10).
double log_gamma(double v);

// ln B(a, b) = ln Gamma(a) + ln Gamma(b) - ln Gamma(a + b), for a, b > 0.
double log_beta(double a, double b);

// Density of beta(a, b) at x; -1 when a < 0, b < 0, x < 0 or x > 1.
double beta_density(double x, double a, double b);

// The continued fraction of I_x(a, b), close to 1 for small x; at most 100
// iterations, relative tolerance 1e-7.
double beta_continued_fraction(double x, double a, double b);

// I_x(a, b), the distribution function of beta(a, b), for x in [0, 1] and
// a, b > 0; exactly 0 at x = 0 and exactly 1 at x = 1.
double incomplete_beta(double x, double a, double b);

// The p-quantile of beta(a, b): the x with I_x(a, b) = p, by safeguarded
// Newton steps. -1 when a < 0, b < 0, p < 0 or p > 1.
double beta_quantile(double p, double a, double b);

// |z| with Phi(z) = p, approximately, for 0 < p < 1; the same for p and 1 - p.
double normal_quantile(double p);

#endif
