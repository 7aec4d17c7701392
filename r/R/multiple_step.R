#' The multiple-step method
#'
#' Replicates are typed one after another until the call is decided or `ns`
#' have been typed, an allele being confirmed once it has shown in `ms` of them.
#' From every sequence of replicate outcomes: the expected number of replicates
#' typed and the reliability (the probability that the call comes out right),
#' for a homozygote and for a heterozygote.
#'
#' The arguments are recycled to the length of the longest; an element that is
#' `NA` or outside its range gives `NA`, with one warning (see [correct_call()]).
#'
#' @param ms,ns The stop rules: whole numbers, 1 <= ms <= ns <= 20.
#' @inheritParams correct_call
#' @return A data frame with the columns `r1`, `r2`, `ms`, `ns`,
#'   `hom_expected_replicates`, `hom_reliability`, `het_expected_replicates`
#'   and `het_reliability`.
#' @references
#' Taberlet P, Griffin S, Goossens B, Questiau S, Manceau V, Escaravage N,
#' Waits LP and Bouvet J (1996). Reliable genotyping of samples with very low
#' DNA quantities using PCR. Nucleic Acids Research 24: 3189-3194.
#' @seealso [approach_plan()] for the ms and ns of a level, [scan_grid()] for
#'   a grid of R1 and R2.
#' @examples
#' multiple_step(2, 3, r1 = 0.8, r2 = 0.9)
#' multiple_step(ms = 3, ns = 5:7, r1 = 0.85, r2 = 0.95)
#' @export
multiple_step <- function(ms, ns, r1, r2) {
  call <- sys.call()
  values <- elementwise_arguments(
    list(ms = ms, ns = ns, r1 = r1, r2 = r2),
    list(ms = whole_from(1, 20), ns = whole_from(1, 20), r1 = probability_values, r2 = r2_values), call,
    list("`ms` must be at most `ns`" = function(v) v$ms <= v$ns)
  )
  table_of_valid(values, function(ms, ns, r1, r2) .multiple_step(as.integer(ms), as.integer(ns), r1, r2),
                 c(r1 = "r1", r2 = "r2", ms = "ms", ns = "ns"))
}
