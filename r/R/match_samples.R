#' Which samples come from one individual
#'
#' From one consensus genotype per sample and locus (as [call_genotypes()]
#' confirms them): every pair of samples compared by the likelihood ratio of
#' one individual against two unrelated ones, and against two full siblings,
#' with the allele frequencies of the samples themselves; the pairs that reach
#' both `lr` and `sibling_lr` grouped into individuals, and beside them, with
#' `max_mismatch`, the grouping of pairs that differ at that many loci or
#' fewer. And the probability of identity of each locus, PI (two unrelated
#' individuals share the genotype) and PIsib (two full siblings do), and
#' cumulated over the loci in order of power. The values of `ortavin_match
#' --csv` and `--loci-csv`: the genotypes taken as typed without error, or,
#' with `estimates`, with each locus's dropout and false-allele rates
#' (`--estimates`) and, with `reliability`, each genotype's posterior
#' (`--reliability`).
#'
#' @param data The genotypes, a data frame: a sample column and two columns
#'   per locus (wide), or one row per sample and locus (long), with the column
#'   names that [pilot_estimates()] knows; a locus without an allele is
#'   untyped.
#' @param estimates `NULL`, or the pilot's estimates of the loci: the data
#'   frame of [pilot_estimates()], or the table of `ortavin_pilot --csv` read
#'   by [utils::read.csv()] (the columns `locus`, `r1_estimate` and
#'   `r2_estimate`). Each locus's dropout rate is 1 - `r1_estimate` and its
#'   false-allele rate 1 - `r2_estimate`; a locus whose estimate is `NA`
#'   takes that of the row `"all"` (none without it). Every locus of `data`
#'   needs a row.
#' @param reliability `NULL`, or how sure each genotype is: the data frame of
#'   [call_genotypes()], or the table of `ortavin_call --csv` read by
#'   [utils::read.csv()] (the columns `sample`, `locus`, `allele1`, `allele2`
#'   and `posterior`). A row's genotype must be the one of `data`; rows of
#'   samples, loci or genotypes that `data` does not type are not used.
#' @param lr The likelihood ratio against two unrelated individuals at which
#'   two samples are one individual, 1 or more; 1e5 by default.
#' @param sibling_lr The likelihood ratio against two full siblings they must
#'   reach as well, 1 or more (1 for none); 10 by default.
#' @param max_mismatch `NULL`, or the count-based grouping beside it: pairs
#'   that differ at this many loci or fewer (0 to 1000) are one individual.
#' @return A data frame of class `ortavin_matches` with the columns of
#'   `ortavin_match --csv`: `sample`, `individual` (the first sample of its
#'   individual), `loci_typed` (an integer), and with `max_mismatch`
#'   `individual_by_count`. Its attribute `loci` is the table of
#'   `--loci-csv`: `locus`, `alleles`, `pi`, `pi_sib`, `cumulative_pi`,
#'   `cumulative_pi_sib`, the loci in order of power (PIsib ascending); its
#'   attribute `ghosts` the pairs left in different individuals that differ at
#'   one or two loci only, with those loci (one individual split by a wrong
#'   genotype: the loci to type again); its attribute `mismatches` the pairs
#'   that differ at 0, 1, 2, ... loci. Printed, it says how many individuals
#'   the samples come from, the cumulative PI and PIsib and the ghost
#'   candidates; plotted, it draws the cumulative PI and PIsib over the loci
#'   in order of power and the pairs by the loci they differ at.
#' @references
#' Waits LP, Luikart G and Taberlet P (2001). Estimating the probability of
#' identity among genotypes in natural populations: cautions and guidelines.
#' Molecular Ecology 10: 249-256.
#' @seealso [call_genotypes()] for the genotypes.
#' @examples
#' genotypes <- data.frame(sample = c("S1", "S2", "S3"),
#'                         L1a = c(150, 150, 152), L1b = c(152, 152, 156),
#'                         L2a = c("a", "a", "b"), L2b = c("b", "b", "c"))
#' matches <- match_samples(genotypes, lr = 2)
#' matches
#' plot(matches)
#' @export
match_samples <- function(data, estimates = NULL, reliability = NULL, lr = 1e5, sibling_lr = 10,
                          max_mismatch = NULL) {
  call <- sys.call()
  lr <- single_value(lr, "lr", real_from(1, Inf), call)
  sibling_lr <- single_value(sibling_lr, "sibling_lr", real_from(1, Inf), call)
  max_mismatch <- if (is.null(max_mismatch)) -1L else single_value(max_mismatch, "max_mismatch", whole_from(0, 1000), call)
  estimates <- if (is.null(estimates)) NULL else exact_text_columns(estimates, "estimates", call)
  reliability <- if (is.null(reliability)) NULL else exact_text_columns(reliability, "reliability", call)
  result <- .match_samples(text_columns(data, "data", call), lr, sibling_lr, as.integer(max_mismatch), estimates,
                           reliability)
  if (!is.null(result$error)) refuse(result$error, call)
  warn_unused(result$unused, call)
  table <- as_table(result$table)
  attr(table, "loci") <- as_table(result$loci)
  attr(table, "ghosts") <- as_table(result$ghosts)
  mismatches <- result$mismatches
  names(mismatches) <- seq_along(mismatches) - 1L
  attr(table, "mismatches") <- mismatches
  class(table) <- c("ortavin_matches", "data.frame")
  table
}

# The columns of a table as texts, its numbers with 17 significant digits, so
# that they are read back as the same doubles.
exact_text_columns <- function(table, name, call) {
  if (is.data.frame(table)) {
    numbers <- vapply(table, is.double, TRUE)
    table[numbers] <- lapply(table[numbers], function(column) ifelse(is.na(column), NA, sprintf("%.17g", column)))
  }
  text_columns(table, name, call)
}

#' @rdname match_samples
#' @param x The matches, as `match_samples()` gives them.
#' @param ... Passed on to [print.data.frame()].
#' @export
print.ortavin_matches <- function(x, ...) {
  loci <- attr(x, "loci")
  if (!is.null(loci) && "individual" %in% names(x)) {
    cat(sprintf("Individuals, samples joined by their likelihood ratios: %d individuals from %d samples\n",
                length(unique(x$individual)), nrow(x)))
    if (!is.null(x$individual_by_count)) {
      cat(sprintf("By counts of the loci that differ: %d individuals\n", length(unique(x$individual_by_count))))
    }
    if (nrow(loci) > 0L) {
      cat(sprintf("Probability of identity over all %d loci: PI = %.5g, PIsib = %.5g\n", nrow(loci),
                  loci$cumulative_pi[nrow(loci)], loci$cumulative_pi_sib[nrow(loci)]))
    }
    ghosts <- attr(x, "ghosts")
    if (NROW(ghosts) > 0L) {
      cat(sprintf("Ghost candidates, pairs in different individuals that differ at one or two loci: %d\n",
                  nrow(ghosts)))
      cat(sprintf("%s and %s: type %s again\n", ghosts$sample1, ghosts$sample2, ghosts$loci), sep = "")
    }
    cat("\n")
  }
  print(structure(x, class = "data.frame", loci = NULL, ghosts = NULL, mismatches = NULL), ...)
  invisible(x)
}

#' @rdname match_samples
#' @export
plot.ortavin_matches <- function(x, ...) {
  loci <- attr(x, "loci")
  mismatches <- attr(x, "mismatches")
  old <- graphics::par(mfrow = c(1L, 2L), oma = c(0, 0, 3, 0))
  on.exit(graphics::par(old))
  k <- seq_len(nrow(loci))
  pi <- log10(loci$cumulative_pi)
  pi_sib <- log10(loci$cumulative_pi_sib)
  graphics::plot.default(k, pi, type = "o", pch = 19, col = "slateblue4", lwd = 2, ylim = range(c(pi, pi_sib, 0)),
                         xlab = "k, loci in order of power", ylab = "log10 probability",
                         main = "Cumulative PI and PIsib", ...)
  graphics::lines(k, pi_sib, type = "o", pch = 19, col = "seagreen3", lwd = 2)
  graphics::abline(h = c(-2, -3), lty = 2, col = "grey60")
  graphics::legend("bottomleft", c("PI", "PIsib"), col = c("slateblue4", "seagreen3"), lwd = 2, bty = "n")
  graphics::barplot(mismatches, names.arg = names(mismatches), col = "steelblue4", border = NA,
                    xlab = "k, loci that differ", ylab = "pairs of samples", main = "Mismatches between pairs")
  graphics::mtext("How well the loci tell individuals apart, and how the samples differ", outer = TRUE, line = 1.5,
                  font = 2)
  graphics::mtext(sprintf("%d loci, %d samples", nrow(loci), nrow(x)), outer = TRUE, line = 0.3)
  invisible(x)
}
