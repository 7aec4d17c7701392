#' The scan over R1 and R2
#'
#' Walks R1 from the top of `r1_range` down to its bottom and, for each R1, R2
#' from the top of `r2_range` down to its bottom, one `step` at a time (each
#' value the previous one less the step, so the values carry the rounding of the
#' repeated subtractions; a value up to 1e-6 below the bottom is still scanned,
#' and a last R1 that the rounding brings below 0 is scanned as 0). The table
#' gives R1 and R2 as the scan's report prints them, the doubles nearest to
#' their five decimals (0.8 for a walk's 0.7999999999999999), so that
#' `subset(grid, r1 == 0.85)` finds its rows. At every
#' grid point: the approach with the fewest replicates at which both P(E1) and
#' P(E2) reach 99 % (n up to 30, m up to 15), the expected replicates of the
#' multiple-step method with it (ms = m, ns = n), and that method's own
#' reliabilities there, the probabilities that its sequences end in the right
#' call (the 99 % is that of P(E1) and P(E2), not of these), as the scan's CSV
#' gives them.
#'
#' A long scan shows R's text progress bar while it runs (in an interactive
#' session), and stops at once on an interrupt (Esc, or Ctrl-C).
#'
#' @references
#' Taberlet P, Griffin S, Goossens B, Questiau S, Manceau V, Escaravage N,
#' Waits LP and Bouvet J (1996). Reliable genotyping of samples with very low
#' DNA quantities using PCR. Nucleic Acids Research 24: 3189-3194.
#' @seealso [approach_plan()] for one point, [multiple_step()].
#' @param r1_range The lowest and highest R1, from 0 to 1 (in either order).
#' @param r2_range The lowest and highest R2, from 0.5 to 1.
#' @param step The step, from 0.0001 to 0.1.
#' @param progress `TRUE` for R's text progress bar, `FALSE` for none, or a
#'   function of two arguments, the rows done and the rows of the whole scan,
#'   called now and then while the scan runs.
#' @param threads The threads that form the rows, a whole number from 1 to
#'   1024, or `NULL` for as many as the cores R may use, at most 8 (one under a
#'   limit of the address space, `ulimit -v`), as the scan program does; more
#'   than 16 form them as 16. The rows are the same whatever their number.
#' @return A data frame with the columns `r1`, `r2`,
#'   `het_expected_replicates`, `hom_expected_replicates`, `ns`, `ms`,
#'   `het_reliability` and `hom_reliability`, one row per grid point in scan
#'   order; `NA` in the last six where no approach reaches 99 %.
#' @examples
#' scan_grid(c(0.8, 0.9), c(0.9, 0.95), 0.05)
#' @export
scan_grid <- function(r1_range = c(0, 1), r2_range = c(0.5, 1), step = 0.01, progress = interactive(),
                      threads = NULL) {
  call <- sys.call()
  ends <- function(range, name, takes) {
    if (length(range) != 2L) {
      refuse(sprintf("`%s` must be two values, the lowest and the highest.", name), call)
    }
    values <- numbers_of(range, name, call)
    if (!all(accepted(values, takes))) {
      refuse(paste0(sub("must be a number", "must be two numbers", takes_words(name, takes)), "."), call)
    }
    sort(values)
  }
  r1 <- ends(r1_range, "r1_range", probability_values)
  r2 <- ends(r2_range, "r2_range", r2_values)
  step <- single_value(step, "step", real_from(0.0001, 0.1), call)
  threads <- if (is.null(threads)) 0L else as.integer(single_value(threads, "threads", whole_from(1, 1024), call))
  if (!is.function(progress)) {
    progress <- single_flag(progress, "progress", call)
  }
  bar <- NULL
  on.exit(if (!is.null(bar)) close(bar))
  show_progress <- if (is.function(progress)) {
    progress
  } else if (isTRUE(progress)) {
    function(done, rows) {
      if (is.null(bar)) bar <<- utils::txtProgressBar(min = 0, max = rows, style = 3)
      utils::setTxtProgressBar(bar, done)
    }
  }
  as_table(.scan_grid(r1[2L], r1[1L], r2[2L], r2[1L], step, threads, show_progress))
}
