#' The calls of a study typed by the multiple-step method
#'
#' After each round of PCRs, from every replicate typed so far: for each sample
#' at each locus whether its genotype is confirmed (an allele counts when it
#' shows in ms of at most ns amplified replicates), how many more replicates
#' the rule needs at least, or that it failed; with a pilot's estimates of R1
#' and R2, the posterior probability that a confirmed genotype is the true one;
#' and the PCRs of the next round. The values of `ortavin_call --csv` and
#' `--next`.
#'
#' Each sample-locus has the ms and ns of its locus: the same everywhere (`ms`,
#' `ns`), or its row of `plan`. Its replicates are taken in their order: by
#' their numbers where `data` numbers them, else in the order of the rows. A
#' replicate with no allele failed to amplify: it is counted as typed, never
#' used by the rule, and typed again in the next round. The posterior is that
#' of the replicate model with the locus's R1 and R2 (from its row of
#' `estimates`, or else from their row `"all"`: the mean of the pilot's
#' posterior, or of the Jeffreys posterior of its counts) and the allele
#' frequencies of the study's own confirmed genotypes.
#'
#' @inheritParams pilot_estimates
#' @param data The replicates typed so far, a data frame in any layout that
#'   [pilot_estimates()] reads.
#' @param ms,ns The approach of every locus, 1 <= `ms` <= `ns` <= 30, without
#'   `plan`.
#' @param plan The plan of the study: the data frame of [study_plan()], or the
#'   table of `ortavin_plan --csv` read by [utils::read.csv()]; the columns
#'   `locus`, `ms` and `ns` of each locus's row are used.
#' @param estimates The pilot's estimates, for the posteriors: the data frame
#'   of [pilot_estimates()] or the table of `ortavin_pilot --csv`; `NULL` for
#'   none.
#' @param batch The least replicates of a sample-locus in a round, 1 to 30.
#' @return A data frame of class `ortavin_calls` with the columns of
#'   `ortavin_call --csv`, one row per sample-locus in the order of their
#'   first replicate: `sample`, `locus`, `status` (`"confirmed"`, `"type
#'   more"` or `"failed"`), `allele1`, `allele2` (the confirmed genotype, `NA`
#'   otherwise), `replicates` (those that decided, failed ones among them; all
#'   when none did), `amplified`, `agreeing` (of these, those that show exactly
#'   the confirmed genotype; `NA` unless confirmed), `needed` (to type more:
#'   the amplified replicates the rule needs at least), all integers, and
#'   `posterior` (`NA` without estimates or a confirmed genotype). Its
#'   attribute `next_round` is the table of `ortavin_call --next`: `sample`,
#'   `locus` and `replicates`, the PCRs of the next round sorted by sample and
#'   then locus. Its attribute `rounds` tells how the calls came about: for
#'   each `locus` and number of `replicates` k, its sample-loci `confirmed`,
#'   to `type_more` and `failed` on their first k replicates. Printed, it
#'   says how many sample-loci are confirmed, to be typed more and failed, and
#'   how many PCRs the next round takes; plotted, it draws the rounds of each
#'   locus and the posteriors of the confirmed genotypes, as the caller's
#'   figure does.
#' @references
#' The multiple-step method: Taberlet P, Griffin S, Goossens B, Questiau S,
#' Manceau V, Escaravage N, Waits LP and Bouvet J (1996). Reliable genotyping
#' of samples with very low DNA quantities using PCR. Nucleic Acids Research
#' 24: 3189-3194.
#' @seealso [study_plan()] for the ms and ns of each locus, [pilot_estimates()]
#'   for R1 and R2.
#' @examples
#' replicates <- read.csv(system.file("extdata", "pilot_example.csv", package = "ortavin"))
#' calls <- call_genotypes(replicates, ms = 2, ns = 4, estimates = pilot_estimates(replicates))
#' calls
#' attr(calls, "next_round")
#' plot(calls)
#' @export
call_genotypes <- function(data, ms = NULL, ns = NULL, plan = NULL, estimates = NULL, batch = 1,
                           missing = missing_codes(), columns = NULL) {
  call <- sys.call()
  if (is.null(plan) == (is.null(ms) || is.null(ns))) {
    refuse("give `ms` and `ns`, or `plan`.", call)
  }
  if (!is.null(plan) && (!is.null(ms) || !is.null(ns))) refuse("`ms` and `ns` go without `plan`.", call)
  if (is.null(plan)) {
    ms <- single_value(ms, "ms", whole_from(1, 30), call)
    ns <- single_value(ns, "ns", whole_from(1, 30), call)
    if (ms > ns) refuse("`ms` must not be above `ns`.", call)
    plan_loci <- character()
  } else {
    if (!is.data.frame(plan) || !all(c("locus", "ms", "ns") %in% names(plan))) {
      refuse("`plan` must be a data frame with the columns `locus`, `ms` and `ns`, as study_plan() gives.", call)
    }
    plan <- plan[as.character(plan$locus) != "all", , drop = FALSE]
    bad <- is.na(plan$ms) | is.na(plan$ns) | !(plan$ms >= 1 & plan$ms <= plan$ns & plan$ns <= 30) |
      plan$ms != trunc(plan$ms) | plan$ns != trunc(plan$ns)
    if (any(bad)) {
      refuse(sprintf("`plan` gives locus %s no approach with 1 <= ms <= ns <= 30.", plan$locus[which(bad)[1L]]), call)
    }
    plan_loci <- as.character(plan$locus)
    ms <- plan$ms
    ns <- plan$ns
  }
  if (!is.null(estimates)) estimates <- call_estimates(estimates, call)
  batch <- single_value(batch, "batch", whole_from(1, 30), call)
  if (!is.character(missing) || anyNA(missing)) refuse("`missing` must be texts, without NA.", call)
  result <- .call_genotypes(text_columns(data, "data", call), missing, column_choices(columns, call), plan_loci,
                            as.integer(ms), as.integer(ns), estimates, as.integer(batch))
  if (!is.null(result$unplanned)) refuse(sprintf("`plan` has no row for locus %s.", result$unplanned), call)
  warn_unused(result$unused, call)
  table <- as_table(result$table)
  attr(table, "next_round") <- as_table(result$next_round)
  attr(table, "rounds") <- as_table(result$rounds)
  class(table) <- c("ortavin_calls", "data.frame")
  table
}

# The columns of a pilot's estimates that the posteriors take, as doubles, NA
# where the table has no such column.
call_estimates <- function(estimates, call) {
  if (!is.data.frame(estimates) || !all(c("locus", "r1_estimate", "r2_estimate") %in% names(estimates))) {
    refuse("`estimates` must be a data frame with the columns of pilot_estimates().", call)
  }
  columns <- list(locus = as.character(estimates$locus))
  for (rate in c("r1", "r2")) {
    for (part in c("_estimate", "_successes", "_replicates", "_posterior_a", "_posterior_b")) {
      name <- paste0(rate, part)
      value <- if (is.null(estimates[[name]])) rep(NA_real_, nrow(estimates)) else estimates[[name]]
      if (!is.numeric(value) && !all(is.na(value))) refuse(sprintf("`estimates`: `%s` must be numeric.", name), call)
      if (part == "_estimate" && any(!is.na(value) & (value < 0 | value > 1))) {
        refuse(sprintf("`estimates`: `%s` must be a probability from 0 to 1.", name), call)
      }
      columns[[name]] <- as.double(value)
    }
  }
  columns
}

#' @rdname call_genotypes
#' @param x The calls, as `call_genotypes()` gives them.
#' @param ... Passed on to [print.data.frame()].
#' @export
print.ortavin_calls <- function(x, ...) {
  round <- attr(x, "next_round")
  if (!is.null(round) && "status" %in% names(x)) {
    cat(sprintf("Calls of %d sample-loci: %d confirmed, %d to type more, %d failed\n", nrow(x),
                sum(x$status == "confirmed"), sum(x$status == "type more"), sum(x$status == "failed")))
    cat(sprintf("The next round: %d PCRs at %d sample-loci (attribute \"next_round\")\n", sum(round$replicates),
                nrow(round)))
    if (any(!is.na(x$posterior))) {
      cat(sprintf("Posterior of the confirmed genotypes: lowest %.5f, mean %.5f\n", min(x$posterior, na.rm = TRUE),
                  mean(x$posterior, na.rm = TRUE)))
    }
    cat("\n")
  }
  print(structure(x, class = "data.frame", next_round = NULL, rounds = NULL), ...)
  invisible(x)
}

#' @rdname call_genotypes
#' @export
plot.ortavin_calls <- function(x, ...) {
  rounds <- attr(x, "rounds")
  loci <- unique(rounds$locus)
  panels <- length(loci) + 1L
  columns <- min(2L, panels)
  old <- graphics::par(mfrow = c(ceiling(panels / columns), columns), oma = c(0, 0, 3, 0))
  on.exit(graphics::par(old))
  colours <- c(confirmed = "#3B528B", type_more = "#21A883", failed = "#FDE725")
  for (locus in loci) {
    of <- rounds[rounds$locus == locus, ]
    counts <- t(as.matrix(of[, names(colours)]))
    graphics::barplot(counts, names.arg = of$replicates, col = colours, border = NA, main = locus,
                      xlab = "replicates typed", ylab = "sample-loci", ...)
  }
  posterior <- x$posterior[!is.na(x$posterior)]
  classes <- pmin(floor(-log10(pmax(1 - posterior, 1e-300))), 6)
  graphics::barplot(tabulate(classes + 1L, 7L), names.arg = 0:6, col = "#3B528B", border = NA,
                    main = "Posteriors of the confirmed genotypes", xlab = "-log10(1 - posterior)",
                    ylab = "genotypes")
  graphics::mtext("The calls of the study by the multiple-step method", outer = TRUE, line = 1.5, font = 2)
  graphics::mtext(sprintf(paste("%d loci; %d confirmed genotypes with a posterior; confirmed (dark), to type more",
                                "(green), failed (yellow)"), length(loci), length(posterior)), outer = TRUE, line = 0.3,
                  cex = 0.9)
  invisible(x)
}
