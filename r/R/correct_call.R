#' Probabilities of a correct call
#'
#' For the approach (m, n), n replicates typed and an allele counted present when
#' it shows in at least m of them: P(E1), the probability that a heterozygote is
#' called correctly, and P(E2), that a homozygote is. By the three-outcome form a
#' replicate of a heterozygote shows both alleles with probability R1, or only one
#' given allele with probability (1 - R1) / 2; by the binomial form (equation (4))
#' at least m of the n replicates must show both alleles. A replicate of a
#' homozygote shows no false allele with probability R2, and P(E2) is the
#' probability that a false allele shows in at most m - 1 replicates.
#'
#' The arguments are recycled to the length of the longest. As for R's own
#' distribution functions, an element that is `NA` or outside its range gives
#' `NA` (one outside its range with one warning that names the elements), and
#' only a value of the wrong type refuses the whole call, with an error of class
#' `ortavin_error`.
#'
#' @param m,n The approaches: whole numbers, 1 <= m <= 30, 1 <= n <= 100, m <= n.
#' @param r1 R1, from 0 to 1.
#' @param r2 R2, from 0.5 to 1.
#' @param form `"multinomial"` (the three-outcome form) or `"binomial"`
#'   (equation (4)) for P(E1).
#' @return A data frame with the columns `r1`, `r2`, `m`, `n`, `p_e1` and `p_e2`.
#' @references
#' Navidi W, Arnheim N and Waterman MS (1992). A multiple-tubes approach for
#' accurate genotyping of very small DNA samples by using PCR: statistical
#' considerations. American Journal of Human Genetics 50: 347-359 (the
#' binomial form, their equation (4), and the approaches).
#' @seealso [reliability_thresholds()] for the R1 and R2 an approach needs,
#'   [reaching_approaches()] for the approaches that reach a level,
#'   [approach_plan()] for the cheapest one.
#' @examples
#' correct_call(m = 3, n = 5:9, r1 = 0.9, r2 = 0.95)
#' correct_call(2, 4, 0.8, 0.9, form = "binomial")
#' @export
correct_call <- function(m, n, r1, r2, form = c("multinomial", "binomial")) {
  call <- sys.call()
  form <- match.arg(form)
  values <- elementwise_arguments(
    list(m = m, n = n, r1 = r1, r2 = r2),
    list(m = whole_from(1, 30), n = whole_from(1, 100), r1 = probability_values, r2 = r2_values), call,
    list("`m` must be at most `n`" = function(v) v$m <= v$n)
  )
  binomial <- form == "binomial"
  table_of_valid(values, function(m, n, r1, r2) .correct_call(as.integer(m), as.integer(n), r1, r2, binomial),
                 c(r1 = "r1", r2 = "r2", m = "m", n = "n"))
}
