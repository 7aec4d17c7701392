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
#' The arguments are recycled to the length of the longest.
#'
#' @param m,n The approaches: 1 <= m <= 30, 1 <= n <= 100, m <= n.
#' @param r1 R1, from 0 to 1.
#' @param r2 R2, from 0.5 to 1.
#' @param form `"multinomial"` (the three-outcome form) or `"binomial"`
#'   (equation (4)) for P(E1).
#' @return A data frame with the columns `r1`, `r2`, `m`, `n`, `p_e1` and `p_e2`.
#' @examples
#' correct_call(m = 3, n = 5:9, r1 = 0.9, r2 = 0.95)
#' correct_call(2, 4, 0.8, 0.9, form = "binomial")
#' @export
correct_call <- function(m, n, r1, r2, form = c("multinomial", "binomial")) {
  form <- match.arg(form)
  values <- recycled(
    m = whole_numbers(m, "m"), n = whole_numbers(n, "n"),
    r1 = real_numbers(r1, "R1"), r2 = real_numbers(r2, "R2")
  )
  as_table(.correct_call(values$m, values$n, values$r1, values$r2, form == "binomial"))
}
