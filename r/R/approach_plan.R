#' The plan at R1 and R2
#'
#' The approach (m, n) with the fewest replicates at which both P(E1) and P(E2)
#' (see [correct_call()]) reach the level, n up to 30 and m up to 15 (the
#' smaller m on a tie), and the expected replicates of the multiple-step method
#' with ms = m and ns = n: at the level 0.99 the values of the grid point of
#' [scan_grid()] at those R1 and R2. For a pilot study, plan at the lower
#' limits of R1 and R2 (see [pilot_estimates()]), as it does itself.
#'
#' The arguments are recycled to the length of the longest; an element that is
#' `NA` or outside its range gives `NA`, with one warning (see [correct_call()]).
#'
#' @inheritParams correct_call
#' @param conf.level The confidence level that P(E1) and P(E2) must reach, from
#'   0 to 1; 0.99 by default, the level of a study's plan.
#' @return A data frame with the columns `r1`, `r2`, `conf.level`, `m`, `n`,
#'   `het_expected_replicates` and `hom_expected_replicates`; `NA` in the last
#'   four where no approach reaches the level.
#' @references
#' The multiple-step method: Taberlet P, Griffin S, Goossens B, Questiau S,
#' Manceau V, Escaravage N, Waits LP and Bouvet J (1996). Reliable genotyping
#' of samples with very low DNA quantities using PCR. Nucleic Acids Research
#' 24: 3189-3194.
#' @seealso [correct_call()] for P(E1) and P(E2) of one approach,
#'   [multiple_step()] for the expected replicates, [scan_grid()] for a grid
#'   of R1 and R2, [pilot_estimates()] for the R1 and R2 of a pilot.
#' @examples
#' approach_plan(0.82037, 0.91397)
#' approach_plan(r1 = c(0.6, 0.9), r2 = 0.95, conf.level = 0.95)
#' @export
approach_plan <- function(r1, r2, conf.level = 0.99) {
  call <- sys.call()
  values <- elementwise_arguments(
    list(r1 = r1, r2 = r2, conf.level = conf.level),
    list(r1 = probability_values, r2 = r2_values, conf.level = probability_values), call
  )
  table <- table_of_valid(values, function(r1, r2, conf.level) .plan(r1, r2, conf.level),
                          c(r1 = "r1", r2 = "r2", confidence = "conf.level"))
  names(table)[names(table) == "confidence"] <- "conf.level"
  table
}
