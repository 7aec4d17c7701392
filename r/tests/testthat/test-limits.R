# The lower limits against R's own quantiles: Jeffreys and Clopper-Pearson as
# beta quantiles (qbeta), the closed formulas with qnorm, over random x, n and
# levels, n from 1 to 1e9.

test_that("lower_limits equals its definitions through qbeta and qnorm", {
  set.seed(20270104)
  count <- 10000L
  n <- round(10^stats::runif(count, 0, 9))
  x <- pmax(1, round(stats::runif(count) * n))
  level <- stats::runif(count, 0.001, 0.999)
  limits <- suppressWarnings(lower_limits(x, n, level))
  limit <- function(method) limits$lower_limit[limits$method == method]
  alpha <- 1 - level
  expect_equal(limit("jeffreys"), stats::qbeta(alpha, x + 0.5, n - x + 0.5), tolerance = 1e-9)
  expect_equal(limit("clopper_pearson"), stats::qbeta(alpha, x, n - x + 1), tolerance = 1e-9)
  # The closed formulas at the levels where they are the usual one-sided limits.
  upper <- level >= 0.5
  z <- stats::qnorm(level)
  p <- x / n
  wald <- pmax(0, p - z * sqrt(p * (1 - p) / n))
  wilson <- pmax(0, ((z^2 / 2 + x) - sqrt(n) * z * sqrt(z^2 / (4 * n) + p * (1 - p))) / (n + z^2))
  shift <- z^2 / 3 + 1 / 6
  second <- suppressWarnings(pmax(0, (x + shift) / (2 * shift + n) -
    (z / sqrt(n)) * sqrt(p * (1 - p) + (-(13 * z^2 + 17) / 18 * p * (1 - p) + z^2 / 18 + 7 / 36) / n)))
  expect_equal(limit("wald")[upper], wald[upper], tolerance = 1e-9)
  expect_equal(limit("wilson")[upper], wilson[upper], tolerance = 1e-9)
  expect_equal(limit("second_order")[upper], second[upper], tolerance = 1e-9)
})

test_that("lower_limits takes any n from 1, with a warning for the closed formulas below 30", {
  expect_warning(few <- lower_limits(16, 19), "below 30 trials")
  expect_equal(few$lower_limit[few$method == "clopper_pearson"], stats::qbeta(0.05, 16, 4), tolerance = 1e-12)
  expect_silent(lower_limits(16, 19, method = "clopper_pearson"))
})
