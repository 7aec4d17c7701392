#' Thresholds of R1 and R2
#'
#' For every approach (m, n) with m from `mmin` to `mmax` and n from
#' `max(nmin, m)` to `nmax`: the smallest R1 at which P(E1) reaches the
#' confidence level and the smallest R2 at which P(E2) does, found by bisection
#' (a threshold is the trial value at which the probability comes within 1e-6 of
#' the level). An R1 threshold of 0 means that P(E1) reaches the level even
#' with R1 close to 0.
#'
#' @param nmin,nmax The range of n: whole numbers, 1 <= nmin <= nmax <= 100.
#' @param mmin,mmax The range of m: whole numbers, 1 <= mmin <= mmax <= 30.
#' @param conf.level The confidence level, from 0.5 to 1; 0.99 by default, the
#'   level of a study's plan.
#' @inheritParams correct_call
#' @return A data frame with the columns `conf.level`, `m`, `n`,
#'   `r1_threshold` and `r2_threshold`, m ascending, then n.
#' @references
#' The approaches and their probabilities of a correct call: Navidi W, Arnheim
#' N and Waterman MS (1992). A multiple-tubes approach for accurate genotyping
#' of very small DNA samples by using PCR: statistical considerations. American
#' Journal of Human Genetics 50: 347-359.
#' @seealso [correct_call()] for P(E1) and P(E2) of an approach,
#'   [reaching_approaches()] for the approaches that reach a level at given R1
#'   and R2.
#' @examples
#' reliability_thresholds(5, 6, 2, 3, conf.level = 0.95)
#' reliability_thresholds(5, 6, 2, 3, conf.level = 0.95, form = "binomial")
#' @export
reliability_thresholds <- function(nmin, nmax, mmin, mmax, conf.level = 0.99, form = c("multinomial", "binomial")) {
  call <- sys.call()
  form <- match.arg(form)
  ranges <- approach_ranges(nmin, nmax, mmin, mmax, call)
  conf.level <- single_value(conf.level, "conf.level", real_from(0.5, 1), call)
  table <- as_table(.thresholds(ranges[1L], ranges[2L], ranges[3L], ranges[4L], conf.level, form == "binomial"))
  names(table)[names(table) == "confidence"] <- "conf.level"
  table
}

# The ranges of n and m of an approach table, checked: nmin, nmax, mmin, mmax.
approach_ranges <- function(nmin, nmax, mmin, mmax, call) {
  nmin <- single_value(nmin, "nmin", whole_from(1, 100), call)
  nmax <- single_value(nmax, "nmax", whole_from(1, 100), call)
  mmin <- single_value(mmin, "mmin", whole_from(1, 30), call)
  mmax <- single_value(mmax, "mmax", whole_from(1, 30), call)
  if (nmax < nmin) refuse("`nmax` must not be below `nmin`.", call)
  if (mmax < mmin) refuse("`mmax` must not be below `mmin`.", call)
  as.integer(c(nmin, nmax, mmin, mmax))
}
