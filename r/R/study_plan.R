#' The cheapest plan of a study of many loci
#'
#' The (ms, ns) of each locus, ns up to 30 and ms up to 15, typed by the
#' multiple-step method, that together give the fewest expected PCRs per
#' sample while the whole multilocus profile is called correctly with
#' probability at least `conf.level`: for loci alike (`r1`, `r2`, `loci`,
#' `heterozygosity`), or for the loci of a pilot study (`estimates`, each locus
#' at its own lower limits of R1 and R2 with the counts behind them). With the
#' pilot's counts the plan is the cheapest whose probability of reaching the
#' level over the posteriors of each locus's R1 and R2 is at least
#' `assurance`, or, with `at_lower_limits = TRUE`, the cheapest at the lower
#' limits. The values of `ortavin_plan --csv`.
#'
#' Per locus, with H its heterozygosity and F its share of failed PCRs (each
#' typed again): P(correct) = H (heterozygote reliability) + (1 - H)
#' (homozygote reliability), and PCRs = (H (heterozygote replicates) + (1 - H)
#' (homozygote replicates)) / (1 - F), the reliabilities and expected
#' replicates those of [multiple_step()]. The plan assumes the loci
#' independent, failures independent of the genotype and each locus's
#' heterozygosity known. A pilot's locus has the heterozygosity heterozygous /
#' (heterozygous + homozygous), the failure failed / (failed + r1_replicates +
#' r2_replicates), and the posteriors of its columns `r1_posterior_a` to
#' `r2_posterior_b`, or without them the Jeffreys posteriors Beta(x + 1/2, n -
#' x + 1/2) of its counts.
#'
#' @param r1,r2 R1 (0 to 1) and R2 (0.5 to 1) of every locus, without
#'   `estimates`.
#' @param loci The number of loci, 1 to 100, without `estimates`.
#' @param heterozygosity The share of heterozygous samples at every locus, 0 to
#'   1, without `estimates`.
#' @param estimates The estimates of a pilot study: the data frame of
#'   [pilot_estimates()], or the table of `ortavin_pilot --csv` read by
#'   [utils::read.csv()]. Its row `"all"` is passed over; every other row is a
#'   locus.
#' @param failure The share of PCRs that fail to amplify at every locus, from 0
#'   to below 1; `NULL` for 0, or with `estimates` each locus's share in the
#'   pilot.
#' @param samples The number of samples of the study, at least 1.
#' @param cost_per_pcr The cost of one PCR, 0 or more.
#' @param conf.level The probability that the whole profile must reach,
#'   between 0 and 1; 0.99 by default.
#' @param assurance With `estimates`: the posterior probability that the plan
#'   reaches `conf.level`, between 0 and 1; 0.95 by default.
#' @param at_lower_limits With `estimates`: `TRUE` to plan at the lower limits
#'   instead.
#' @param uniform `TRUE` for the cheapest plan that gives every locus the same
#'   (ms, ns).
#' @return A data frame of class `ortavin_study_plan` with the columns of
#'   `ortavin_plan --csv`: `locus`, `r1`, `r2`, `heterozygosity`, `failure`,
#'   `ms`, `ns` (integers), `p_correct`, `expected_pcrs` (per sample),
#'   `pcrs_total` and `cost_total` (of the study), `p_plan_reaches_level` and
#'   `limits_plan` (`TRUE` for a locus the report names as holding the plan
#'   back); one row per locus, then `"all"` (P(all loci correct), the PCRs
#'   and cost of the whole profile, and with the pilot's counts how sure the
#'   plan is; with the posteriors each locus's row has its own assurance in
#'   `p_plan_reaches_level`). Where no plan reaches the level its columns are
#'   `NA`, and the printed plan says why. Printed, it says what the planner's report says;
#'   plotted, it draws the cost of the cheapest plan against the level, 0.9 to
#'   0.999, with the plan marked, and the distribution of the loci it calls
#'   wrongly. Its attribute `report` holds the report's values (`wrong_loci`,
#'   P(k loci wrong) for k = 0, 1, ...; `certainty`, its `standard_error` and
#'   `draws`; the loci named), `curve` the cost curve.
#' @references
#' The multiple-step method: Taberlet P, Griffin S, Goossens B, Questiau S,
#' Manceau V, Escaravage N, Waits LP and Bouvet J (1996). Reliable genotyping
#' of samples with very low DNA quantities using PCR. Nucleic Acids Research
#' 24: 3189-3194.
#'
#' The Jeffreys posterior: Brown LD, Cai TT and DasGupta A (2001). Interval
#' estimation for a binomial proportion. Statistical Science 16: 101-133.
#' @seealso [approach_plan()] for the plan of one locus, [multiple_step()] for
#'   its figures, [pilot_estimates()] for a pilot's estimates.
#' @examples
#' plan <- study_plan(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, samples = 200)
#' plan
#' plot(plan)
#' replicates <- read.csv(system.file("extdata", "pilot_example.csv", package = "ortavin"))
#' study_plan(estimates = pilot_estimates(replicates), samples = 120, at_lower_limits = TRUE)
#' @export
study_plan <- function(r1, r2, loci, heterozygosity, estimates = NULL, failure = NULL, samples = 1,
                       cost_per_pcr = 1, conf.level = 0.99, assurance = 0.95, at_lower_limits = FALSE,
                       uniform = FALSE) {
  call <- sys.call()
  counted <- !is.null(estimates)
  alike <- c(r1 = !missing(r1), r2 = !missing(r2), loci = !missing(loci), heterozygosity = !missing(heterozygosity))
  if (counted && any(alike)) {
    refuse(sprintf("`%s` goes without `estimates`, which gives each locus's values.", names(alike)[alike][1L]), call)
  }
  if (!counted && !all(alike)) {
    refuse(sprintf("`%s` is missing: give `r1`, `r2`, `loci` and `heterozygosity`, or `estimates`.",
                   names(alike)[!alike][1L]), call)
  }
  at_lower_limits <- single_flag(at_lower_limits, "at_lower_limits", call)
  uniform <- single_flag(uniform, "uniform", call)
  if (!counted && at_lower_limits) refuse("`at_lower_limits` goes with `estimates`.", call)
  if ((!counted || at_lower_limits) && !missing(assurance)) {
    refuse("`assurance` goes with `estimates`, without `at_lower_limits`.", call)
  }
  samples <- single_value(samples, "samples", whole_from(1, 2^53), call)
  cost_per_pcr <- single_value(cost_per_pcr, "cost_per_pcr", real_from(0, .Machine$double.xmax), call)
  conf.level <- open_unit(conf.level, "conf.level", call)
  assurance <- if (counted && !at_lower_limits) open_unit(assurance, "assurance", call) else 0
  failure <- if (is.null(failure)) NA_real_ else single_value(failure, "failure", real_from(0, 1), call)
  if (!is.na(failure) && failure == 1) refuse("`failure` must be below 1.", call)
  result <- if (counted) {
    columns <- pilot_loci(estimates, at_lower_limits, call)
    posteriors <- if (all(posterior_columns %in% names(estimates))) columns[posterior_columns]
    .study_plan_counted(columns, posteriors, failure, conf.level, assurance, uniform, samples, cost_per_pcr)
  } else {
    .study_plan_alike(single_value(loci, "loci", whole_from(1, 100), call), single_value(r1, "r1", probability_values, call),
                      single_value(r2, "r2", r2_values, call),
                      single_value(heterozygosity, "heterozygosity", probability_values, call),
                      if (is.na(failure)) 0 else failure, conf.level, uniform, samples, cost_per_pcr)
  }
  table <- as_table(result$table)
  report <- result$report
  report$samples <- samples
  report$cost_per_pcr <- cost_per_pcr
  report$conf.level <- conf.level
  report$assurance <- assurance
  report$uniform <- uniform
  report$failure <- failure
  report$estimates <- counted
  attr(table, "report") <- report
  attr(table, "curve") <- as_table(result$curve)
  class(table) <- c("ortavin_study_plan", "data.frame")
  table
}

# A number strictly between 0 and 1.
open_unit <- function(x, name, call) {
  value <- single_value(x, name, probability_values, call)
  if (!(value > 0 && value < 1)) refuse(sprintf("`%s` must be a number between 0 and 1, both excluded.", name), call)
  value
}

estimate_columns <- c("locus", "r1_successes", "r1_replicates", "r1_lower_limit", "r2_successes", "r2_replicates",
                      "r2_lower_limit", "failed", "heterozygous", "homozygous")
posterior_columns <- c("r1_posterior_a", "r1_posterior_b", "r2_posterior_a", "r2_posterior_b")

# The loci of a pilot's estimates (every row but "all"), their columns checked:
# whole counts, successes at most their replicates, a genotyped sample, lower
# limits that are probabilities at most their estimates, for R2 at least 0.5
# when the plan is made at the limits, and posteriors above 0.
pilot_loci <- function(estimates, at_lower_limits, call) {
  if (!is.data.frame(estimates)) refuse("`estimates` must be a data frame, as pilot_estimates() gives.", call)
  lacking <- setdiff(estimate_columns, names(estimates))
  if (length(lacking) > 0L) {
    refuse(sprintf("`estimates` has no column `%s`; the table of pilot_estimates() has it.", lacking[1L]), call)
  }
  rows <- as.character(estimates$locus) != "all"
  loci <- lapply(estimates[rows, estimate_columns, drop = FALSE], function(column) column)
  loci$locus <- as.character(loci$locus)
  name <- loci$locus
  if (length(name) == 0L) refuse("`estimates` has no locus, only the row of all loci.", call)
  if (length(name) > 100L) refuse(sprintf("`estimates` has %d loci; a plan takes at most 100.", length(name)), call)
  bad_name <- is.na(name) | !nzchar(name) | grepl("[[:cntrl:]]", name)
  if (any(bad_name)) refuse("`estimates`: a locus name is empty or holds a control character.", call)
  for (column in setdiff(estimate_columns, c("locus", "r1_lower_limit", "r2_lower_limit"))) {
    value <- loci[[column]]
    bad <- !is.numeric(value) | is.na(value) | value < 0 | value != trunc(value)
    if (any(bad)) {
      refuse(sprintf("`estimates`: `%s` of locus %s must be a whole number, 0 or more.", column,
                     name[which(bad)[1L]]), call)
    }
  }
  for (rate in c("r1", "r2")) {
    over <- loci[[paste0(rate, "_successes")]] > loci[[paste0(rate, "_replicates")]]
    if (any(over)) {
      refuse(sprintf("`estimates`: locus %s has more `%s_successes` than `%s_replicates`.", name[which(over)[1L]],
                     rate, rate), call)
    }
    limit <- loci[[paste0(rate, "_lower_limit")]]
    lowest <- if (rate == "r2" && at_lower_limits) 0.5 else 0
    missing_limit <- !is.numeric(limit) | is.na(limit)
    if (any(missing_limit)) {
      refuse(sprintf("`estimates`: locus %s has no lower limit of %s.", name[which(missing_limit)[1L]], toupper(rate)),
             call)
    }
    outside <- limit < lowest | limit > 1
    if (any(outside)) {
      i <- which(outside)[1L]
      refuse(if (limit[i] < 0.5 && lowest == 0.5) {
        sprintf("`estimates`: at locus %s the lower limit of R2, %.5f, is below 0.5, outside the model's range.",
                name[i], limit[i])
      } else {
        sprintf("`estimates`: the lower limit of %s of locus %s must be a number from 0 to 1.", toupper(rate), name[i])
      }, call)
    }
    estimate <- estimates[rows, paste0(rate, "_estimate")]
    above <- !is.null(estimate) & !is.na(estimate) & limit > estimate
    if (any(above)) {
      refuse(sprintf("`estimates`: at locus %s the lower limit of %s is above its estimate.", name[which(above)[1L]],
                     toupper(rate)), call)
    }
  }
  ungenotyped <- loci$heterozygous + loci$homozygous == 0
  if (any(ungenotyped)) refuse(sprintf("`estimates`: locus %s has no genotyped sample.", name[which(ungenotyped)[1L]]), call)
  if (all(posterior_columns %in% names(estimates))) {
    for (column in posterior_columns) {
      value <- estimates[rows, column]
      bad <- !is.numeric(value) | is.na(value) | !(value > 0) | !is.finite(value)
      if (any(bad)) {
        refuse(sprintf("`estimates`: `%s` of locus %s must be a beta parameter above 0.", column, name[which(bad)[1L]]),
               call)
      }
      loci[[column]] <- as.double(value)
    }
  }
  for (column in setdiff(names(loci), "locus")) loci[[column]] <- as.double(loci[[column]])
  loci
}

#' @rdname study_plan
#' @param x A plan, as `study_plan()` gives it.
#' @param ... Passed on to [print.data.frame()] or [graphics::plot.default()].
#' @export
print.ortavin_study_plan <- function(x, ...) {
  report <- attr(x, "report")
  if (!is.null(report) && identical(nrow(x), length(report$wrong_loci))) {
    loci <- nrow(x) - 1L
    words <- function(count, one, many) paste(count, if (count == 1) one else many)
    level <- format(report$conf.level, digits = 15)
    cat(sprintf("Plan a study of %s on %s, the whole profile correct with probability at least %s%s\n",
                words(loci, "locus", "loci"), words(report$samples, "sample", "samples"), level,
                if (report$assured) sprintf(" with assurance %s", format(report$assurance, digits = 15)) else ""))
    listed <- function(names) {
      if (length(names) <= 1L) return(names)
      paste(paste(utils::head(names, -1L), collapse = ", "), "and", utils::tail(names, 1L))
    }
    if (report$reached) {
      all <- nrow(x)
      cat(sprintf("Whole profile: P(all %s correct) = %.5f%s\n", words(loci, "locus", "loci"), x$p_correct[all],
                  if (report$assured) " at the posterior means" else ""))
      at_most <- cumsum(report$wrong_loci)
      shown <- seq_len(min(length(at_most), match(TRUE, sprintf("%.5f", at_most) == "1.00000", nomatch = length(at_most))))
      cat("Loci called wrongly: ", paste(ifelse(shown == 1L, "P(0 wrong)", sprintf("P(at most %d wrong)", shown - 1L)),
                                          "=", sprintf("%.5f", at_most[shown]), collapse = ", "), "\n", sep = "")
      cat(sprintf("PCRs: %.5f per sample; the study of %s: %.5f PCRs, cost %.5f\n", x$expected_pcrs[all],
                  words(report$samples, "sample", "samples"), x$pcrs_total[all], x$cost_total[all]))
    } else if (report$assured) {
      cat(sprintf(paste("No plan with ns <= 30 and ms <= 15 reaches %s with assurance %s: at best P(the plan reaches",
                        "%s) = %.5f, and the most reliable plan reaches %.5f with assurance %s\n"),
                  level, format(report$assurance), level, report$certainty, report$best_level, format(report$assurance)))
    } else {
      cat(sprintf("No plan with ns <= 30 and ms <= 15 reaches %s: at most P(all loci correct) = %.5f\n", level,
                  report$best_p_all_correct))
    }
    if (!report$counted) {
      cat("How sure: not known without the pilot's counts (`estimates` gives them)\n")
    } else {
      cat(sprintf(paste("How sure: P(the plan reaches %s) = %.5f over the posteriors of each locus's R1 and R2",
                        "(Monte Carlo, %d draws, seed %.0f; standard error %.5f)\n"),
                  level, report$certainty, report$draws, report$seed, report$standard_error))
    }
    if (report$reached && length(report$costliest) > 0L) cat("The most PCRs: ", listed(report$costliest), "\n", sep = "")
    if (length(report$limiting) > 0L) {
      cat("Loci whose uncertainty holds the assurance down most: ", listed(report$limiting), "\n", sep = "")
    }
    if (!report$reached) {
      cat(if (length(report$removable) > 0L) paste("Without any one of", listed(report$removable), "a plan would exist\n")
          else "No one locus left out would let a plan exist\n")
    }
    cat("\n")
  }
  print(structure(x, class = "data.frame", report = NULL, curve = NULL), ...)
  invisible(x)
}

#' @rdname study_plan
#' @export
plot.ortavin_study_plan <- function(x, ...) {
  report <- attr(x, "report")
  curve <- attr(x, "curve")
  old <- graphics::par(mfrow = c(1L, 2L), oma = c(0, 0, 3, 0))
  on.exit(graphics::par(old))
  study <- report$samples * report$cost_per_pcr
  cost <- curve$pcrs_per_sample * study
  graphics::plot.default(curve$conf.level, cost, type = "l", lwd = 2, col = "steelblue4", xlim = c(0.9, 1),
                         ylim = if (length(cost) == 0L) c(0, 1) else range(cost),
                         xlab = "level of P(all loci correct)", ylab = "cost of the study",
                         main = "Cheapest plan against the level", ...)
  if (length(cost) == 0L) graphics::text(0.95, 0.5, "no plan reaches a level from 0.9 to 0.999")
  all <- nrow(x)
  if (report$reached) graphics::points(report$conf.level, x$cost_total[all], pch = 19, cex = 1.5)
  wrong <- report$wrong_loci
  shown <- seq_len(max(2L, match(TRUE, rev(cumsum(rev(wrong))) < 5e-6, nomatch = length(wrong) + 1L) - 1L))
  shown <- shown[shown <= length(wrong)]
  bars <- graphics::barplot(wrong[shown], names.arg = shown - 1L, col = "steelblue4", border = NA, ylim = c(0, 1.1),
                            xlab = "k, loci called wrongly", ylab = "P(k)", main = "Loci called wrongly")
  graphics::text(bars, wrong[shown], sprintf("%.5f", wrong[shown]), pos = 3)
  graphics::mtext("The cheapest plan of the study: its cost and the loci it calls wrongly", outer = TRUE,
                  line = 1.5, font = 2)
  graphics::mtext(if (report$reached) sprintf("%d loci; the plan at level %s costs %.2f", all - 1L,
                                              format(report$conf.level), x$cost_total[all])
                  else sprintf("%d loci; no plan reaches the level %s", all - 1L, format(report$conf.level)),
                  outer = TRUE, line = 0.3)
  invisible(x)
}
