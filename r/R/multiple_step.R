#' The multiple-step method
#'
#' Replicates are typed one after another until the call is decided or `ns`
#' have been typed, an allele being confirmed once it has shown in `ms` of them.
#' From every sequence of replicate outcomes: the expected number of replicates
#' typed and the reliability (the probability that the call comes out right),
#' for a homozygote and for a heterozygote.
#'
#' The arguments are recycled to the length of the longest.
#'
#' @param ms,ns The stop rules: 1 <= ms <= ns <= 20.
#' @inheritParams correct_call
#' @return A data frame with the columns `r1`, `r2`, `ms`, `ns`,
#'   `hom_expected_replicates`, `hom_reliability`, `het_expected_replicates`
#'   and `het_reliability`.
#' @examples
#' multiple_step(2, 3, r1 = 0.8, r2 = 0.9)
#' multiple_step(ms = 3, ns = 5:7, r1 = 0.85, r2 = 0.95)
#' @export
multiple_step <- function(ms, ns, r1, r2) {
  values <- recycled(
    ms = whole_numbers(ms, "ms"), ns = whole_numbers(ns, "ns"),
    r1 = real_numbers(r1, "R1"), r2 = real_numbers(r2, "R2")
  )
  as_table(.multiple_step(values$ms, values$ns, values$r1, values$r2))
}
