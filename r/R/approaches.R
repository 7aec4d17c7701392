#' Approaches that reach a confidence level
#'
#' Every approach (m, n) with m from `mmin` to `mmax` and n from `max(nmin, m)`
#' to `nmax` at which both P(E1) and P(E2) (see [correct_call()]) reach the
#' confidence level at the given R1 and R2.
#'
#' @inheritParams thresholds
#' @param r1 R1, from 0 to 1.
#' @param r2 R2, from 0.5 to 1.
#' @param level The confidence level, from 0 to 1.
#' @return A data frame with the columns `r1`, `r2`, `confidence`, `m`, `n`,
#'   `p_e1` and `p_e2`, m ascending, then n; no rows when no approach reaches
#'   the level.
#' @examples
#' approaches(5, 20, 1, 3, r1 = 0.9, r2 = 0.95, level = 0.99)
#' @export
approaches <- function(nmin, nmax, mmin, mmax, r1, r2, level = 0.99, form = c("multinomial", "binomial")) {
  form <- match.arg(form)
  as_table(.approaches(
    single_value(nmin, "nmin", whole_numbers), single_value(nmax, "nmax", whole_numbers),
    single_value(mmin, "mmin", whole_numbers), single_value(mmax, "mmax", whole_numbers),
    single_value(r1, "R1"), single_value(r2, "R2"), single_value(level, "level"), form == "binomial"
  ))
}
