#' Thresholds of R1 and R2
#'
#' For every approach (m, n) with m from `mmin` to `mmax` and n from
#' `max(nmin, m)` to `nmax`: the smallest R1 at which P(E1) reaches the
#' confidence level and the smallest R2 at which P(E2) does, found by bisection
#' (a threshold is the trial value at which the probability comes within 1e-6 of
#' the level). An R1 threshold of 0 means that P(E1) reaches the level even
#' with R1 close to 0.
#'
#' @param nmin,nmax The range of n: 1 <= nmin <= nmax <= 100.
#' @param mmin,mmax The range of m: 1 <= mmin <= mmax <= 30.
#' @param level The confidence level, from 0.5 to 1.
#' @inheritParams correct_call
#' @return A data frame with the columns `confidence`, `m`, `n`,
#'   `r1_threshold` and `r2_threshold`, m ascending, then n.
#' @examples
#' thresholds(5, 6, 2, 3, level = 0.95)
#' thresholds(5, 6, 2, 3, level = 0.95, form = "binomial")
#' @export
thresholds <- function(nmin, nmax, mmin, mmax, level = 0.95, form = c("multinomial", "binomial")) {
  form <- match.arg(form)
  as_table(.thresholds(
    single_value(nmin, "nmin", whole_numbers), single_value(nmax, "nmax", whole_numbers),
    single_value(mmin, "mmin", whole_numbers), single_value(mmax, "mmax", whole_numbers),
    single_value(level, "level"), form == "binomial"
  ))
}
