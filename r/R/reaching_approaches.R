#' Approaches that reach a confidence level
#'
#' Every approach (m, n) with m from `mmin` to `mmax` and n from `max(nmin, m)`
#' to `nmax` at which both P(E1) and P(E2) (see [correct_call()]) reach the
#' confidence level at the given R1 and R2.
#'
#' @inheritParams reliability_thresholds
#' @param r1 R1, from 0 to 1.
#' @param r2 R2, from 0.5 to 1.
#' @param conf.level The confidence level, from 0 to 1; 0.99 by default, the
#'   level of a study's plan.
#' @return A data frame with the columns `r1`, `r2`, `conf.level`, `m`, `n`,
#'   `p_e1` and `p_e2`, m ascending, then n; no rows when no approach reaches
#'   the level.
#' @references
#' Navidi W, Arnheim N and Waterman MS (1992). A multiple-tubes approach for
#' accurate genotyping of very small DNA samples by using PCR: statistical
#' considerations. American Journal of Human Genetics 50: 347-359.
#' @seealso [reliability_thresholds()], [correct_call()], [approach_plan()]
#'   for the cheapest approach alone.
#' @examples
#' reaching_approaches(5, 20, 1, 3, r1 = 0.9, r2 = 0.95, conf.level = 0.99)
#' @export
reaching_approaches <- function(nmin, nmax, mmin, mmax, r1, r2, conf.level = 0.99,
                                form = c("multinomial", "binomial")) {
  call <- sys.call()
  form <- match.arg(form)
  ranges <- approach_ranges(nmin, nmax, mmin, mmax, call)
  r1 <- single_value(r1, "r1", probability_values, call)
  r2 <- single_value(r2, "r2", r2_values, call)
  conf.level <- single_value(conf.level, "conf.level", probability_values, call)
  table <- as_table(.approaches(ranges[1L], ranges[2L], ranges[3L], ranges[4L], r1, r2, conf.level,
                                form == "binomial"))
  names(table)[names(table) == "confidence"] <- "conf.level"
  table
}
