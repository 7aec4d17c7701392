#' Missing-data codes
#'
#' The texts that stand for a missing allele unless `pilot_estimates()` is
#' given others: besides an empty text or `NA`, which always do, the codes of
#' the usual population-genetics formats (matched without regard to case).
#'
#' @return A character vector.
#' @examples
#' missing_codes()
#' @export
missing_codes <- function() {
  .missing_codes()
}

#' Estimates of R1 and R2 from a pilot study
#'
#' From the replicates of a pilot study: R1, the share of the amplified
#' replicates of heterozygous sample-loci (genotype a, b) that show both a and
#' b, and R2, the share of those of homozygous sample-loci (genotype a) that show
#' no allele other than a, with their one-sided lower confidence limits, for all
#' loci together and for each locus; and the plan at the limits of all loci
#' (see [approach_plan()]), the approach with the fewest replicates at which both P(E1)
#' and P(E2) reach 99 % and the expected replicates of the multiple-step method.
#'
#' By default (`estimator = "likelihood"`), as `ortavin_pilot` does, R1 and R2
#' are estimated jointly with the samples' unknown genotypes, by maximum
#' likelihood over them (EM), each genotype drawn from its locus's allele
#' frequencies and one inbreeding coefficient of all loci, with
#' profile-likelihood lower limits and the Beta of the posterior's mean and
#' variance: counted against the consensus of three or four replicates, R1
#' comes out too high and R2 too low. Genotypes that `reference` gives are
#' used where it has them. The successes, replicates and sample-loci are then
#' the ones expected under the fit, rounded, and `method` is not used.
#'
#' With `estimator = "consensus"` each replicate is counted against the
#' genotype of its sample at its locus: the one `reference` gives, or else the
#' consensus of the sample's replicates there, the alleles that show in at
#' least two of them. A sample-locus where no allele does, or where more than
#' two do, is left out (listed in the attribute `left_out`). A replicate with
#' no allele failed to amplify, and is counted apart.
#'
#' `data` is a long table, one row per PCR replicate of a sample at a locus
#' (columns sample, locus, replicate, allele1 and allele2), or a wide one, one
#' row per replicate of a sample and two columns per locus (`L1a`/`L1b`,
#' `L1.1`/`L1.2`, `L1_1`/`L1_2`, or `L1` and the column after it, as
#' [utils::read.csv()] names them, also when it makes a blank name `X`, `X.1`
#' and so on). Column names are matched regardless of
#' case, spaces, dots and underscores, with the usual aliases (sample: Sample
#' Name, Sample ID, ID, Individual; locus: Marker; alleles: Allele 1 and Allele
#' 2, A1 and A2; replicate: Rep, PCR). Without a replicate column each further
#' row of a sample at a locus is its next replicate. Every column is read as
#' text, with the spaces around it removed; an `NA` is a missing allele. A
#' message about a row names it by its line as in a CSV file: row i of the data
#' frame is line i + 1.
#'
#' @param data The replicates, a data frame.
#' @param reference The genotypes known, a data frame in the same layouts (one
#'   row per sample and locus, without a replicate column), or `NULL`.
#' @param missing The texts that stand for a missing allele (see
#'   [missing_codes()]).
#' @param conf.level The confidence level of the limits, between 0 and 1; 0.95
#'   by default.
#' @param method `"clopper_pearson"`, `"jeffreys"`, `"wald"`, `"wilson"` (also
#'   accepted as `"score"`) or `"second_order"` (see [lower_limits()]); the
#'   approximate ones give a limit only from 31 replicates; for counts only
#'   (`estimator = "consensus"`, or a reference of every sample-locus).
#' @param per_locus `TRUE` to plan at the limits of each locus as well.
#' @param estimator `"likelihood"` (the default) to estimate R1 and R2 jointly
#'   with the genotypes, `"consensus"` to count against the consensus.
#' @param columns The columns of `data` by name where the aliases do not find
#'   them, as a named character vector: `c(sample = "Tube", locus = "Primer")`
#'   (the names `sample`, `locus`, `replicate`, `allele1` and `allele2`).
#' @return A data frame with the columns of the pilot program's table:
#'   `locus` (`"all"` first, then each locus in the order it first shows),
#'   `r1_successes`, `r1_replicates`, `r1_estimate`, `r1_lower_limit`, the same
#'   four of R2, `m`, `n`, `het_expected_replicates`,
#'   `hom_expected_replicates` (the plan; `NA` where none is made or no approach
#'   reaches 99 %), `failed`, `heterozygous`, `homozygous`, `method`
#'   (`"profile_likelihood"` for the joint fit), `conf.level`, `estimator`
#'   (`"likelihood"`, `"consensus"`, or `"reference"` where it gives every
#'   genotype) and the Beta posteriors of R1 and R2, `r1_posterior_a`,
#'   `r1_posterior_b`, `r2_posterior_a`, `r2_posterior_b` (the fit's, or for
#'   counts the Jeffreys Beta(x + 1/2, n - x + 1/2)): the doubles of
#'   `ortavin_pilot --csv` with the same estimator; the counts are integers. A
#'   limit is `NA` where the method
#'   gives none (an approximate method below 31 replicates, or no replicate to
#'   count), and the plan `NA` where none is made. Its attribute `left_out` is
#'   a data frame of the sample-loci left out by the consensus, with the
#'   reason (empty for the joint fit). A column of
#'   `data` that is read for nothing (a plate, a dye, or one of a locus whose
#'   pair is missing) is named in a warning.
#' @references
#' The multiple-step method: Taberlet P, Griffin S, Goossens B, Questiau S,
#' Manceau V, Escaravage N, Waits LP and Bouvet J (1996). Reliable genotyping
#' of samples with very low DNA quantities using PCR. Nucleic Acids Research
#' 24: 3189-3194. The limits: see [lower_limits()].
#' @seealso [lower_limits()], [approach_plan()], [missing_codes()].
#' @examples
#' replicates <- read.csv(system.file("extdata", "pilot_example.csv", package = "ortavin"))
#' estimates <- pilot_estimates(replicates)
#' estimates[, c("locus", "r1_estimate", "r1_lower_limit", "r2_estimate", "r2_lower_limit")]
#' approach_plan(estimates$r1_lower_limit[1], estimates$r2_lower_limit[1])
#' @export
pilot_estimates <- function(data, reference = NULL, missing = missing_codes(), conf.level = 0.95,
                            method = "clopper_pearson", per_locus = FALSE, columns = NULL,
                            estimator = c("likelihood", "consensus")) {
  call <- sys.call()
  if (identical(estimator, c("likelihood", "consensus"))) estimator <- "likelihood"
  if (!is.character(estimator) || length(estimator) != 1L || !(estimator %in% c("likelihood", "consensus"))) {
    refuse("`estimator` must be \"likelihood\" or \"consensus\".", call)
  }
  conf.level <- single_value(conf.level, "conf.level", probability_values, call)
  if (!(conf.level > 0 && conf.level < 1)) {
    refuse("`conf.level` must be a number between 0 and 1, both excluded.", call)
  }
  if (!is.character(missing) || anyNA(missing)) {
    refuse("`missing` must be texts, without NA.", call)
  }
  methods <- .interval_methods()
  methods <- c("clopper_pearson", setdiff(methods, "clopper_pearson")) # the default first
  if (!is.character(method) || length(method) != 1L || !(method %in% c(methods, "score"))) {
    refuse(sprintf("`method` must be one of %s.", paste0("\"", methods, "\"", collapse = ", ")), call)
  }
  per_locus <- single_flag(per_locus, "per_locus", call)
  if (!is.null(columns) && (!is.character(columns) || is.null(names(columns)))) {
    refuse("`columns` must be named texts, such as c(sample = \"Tube\").", call)
  }
  result <- .pilot_estimates(
    text_columns(data, "data", call), if (!is.null(reference)) text_columns(reference, "reference", call),
    missing, conf.level, if (method == "wilson") "score" else method, per_locus,
    if (is.null(columns)) "" else paste0(names(columns), "=", columns, collapse = ","), estimator
  )
  unused <- setdiff(result$unused, "")
  if (length(unused) > 0L) {
    caution(sprintf("Columns not used: %s.", paste(unused, collapse = ", ")), call)
  }
  table <- as_table(result$table)
  for (count in c("r1_successes", "r1_replicates", "r2_successes", "r2_replicates", "m", "n", "failed",
                  "heterozygous", "homozygous")) {
    if (!is.null(table[[count]])) table[[count]] <- as.integer(table[[count]])
  }
  table$method[table$method == "score"] <- "wilson"
  names(table)[names(table) == "level"] <- "conf.level"
  attr(table, "left_out") <- as_table(result$left_out)
  table
}

# The columns of a data frame as texts with the spaces, tabs and line breaks
# around them removed, NA as an empty text, as the pilot reads a file's fields.
text_columns <- function(table, name, call) {
  if (!is.data.frame(table)) {
    refuse(sprintf("`%s` must be a data frame.", name), call)
  }
  columns <- lapply(table, function(column) {
    text <- trimws(as.character(column), whitespace = "[ \t\r\n]")
    text[is.na(text)] <- ""
    enc2utf8(text)
  })
  # A blank name in a file is X, X.1, ... once read.csv has made names of it.
  header <- trimws(names(table), whitespace = "[ \t\r\n]")
  header[grepl("^X(\\.[0-9]+)?$", header)] <- ""
  names(columns) <- header
  columns
}
