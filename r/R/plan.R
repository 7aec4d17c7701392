#' The plan at R1 and R2
#'
#' The approach (m, n) with the fewest replicates at which both P(E1) and P(E2)
#' (see [correct_call()]) reach the level, n up to 30 and m up to 15 (the
#' smaller m on a tie), and the expected replicates of the multiple-step method
#' with ms = m and ns = n: at the level 0.99 the values of the grid point of
#' [scan_grid()] at those R1 and R2. For a pilot study, plan at the lower
#' limits of R1 and R2 (see [pilot_estimates()]), as it does itself.
#'
#' The arguments are recycled to the length of the longest.
#'
#' @inheritParams correct_call
#' @param level The confidence level, from 0 to 1.
#' @return A data frame with the columns `r1`, `r2`, `confidence`, `m`, `n`,
#'   `het_expected_replicates` and `hom_expected_replicates`; `NA` in the last
#'   four where no approach reaches the level.
#' @examples
#' plan(0.82037, 0.91397)
#' plan(r1 = c(0.6, 0.9), r2 = 0.95, level = 0.95)
#' @export
plan <- function(r1, r2, level = 0.99) {
  values <- recycled(r1 = real_numbers(r1, "R1"), r2 = real_numbers(r2, "R2"), level = real_numbers(level, "level"))
  as_table(.plan(values$r1, values$r2, values$level))
}
