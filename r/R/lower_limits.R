#' Lower confidence limits of a proportion
#'
#' The lower limit L of the one-sided confidence interval \[L, 1\] for a success
#' probability, from `x` successes in `n` trials, by the Jeffreys method (a beta
#' quantile), the Wald method (the normal approximation), the score (Wilson)
#' method, the second-order method (the score limit corrected by terms of order
#' 1/n) and the Clopper-Pearson method (the exact binomial limit), the limits
#' that the R1 and R2 of a pilot study are planned at (see
#' [pilot_estimates()]).
#'
#' The arguments `x`, `n` and `level` are recycled to the length of the longest.
#'
#' @param x The successes, from 1 to n.
#' @param n The trials, at least 31.
#' @param level The confidence level, from 0 to 1.
#' @param method `"all"`, or one or more of `"jeffreys"`, `"wald"`, `"score"`,
#'   `"second_order"` and `"clopper_pearson"`.
#' @return A data frame with the columns `x`, `n`, `confidence`, `method` and
#'   `lower_limit`, one row per method for each element, in the order above.
#'   `lower_limit` is `NA` where a limit is not a number: the second-order
#'   formula at a level of 0, and where its radicand turns negative. A level
#'   below 0.5 gives a limit above x / n; at level 1 every limit is 0.
#' @examples
#' lower_limits(40, 50, 0.95)
#' lower_limits(c(40, 45), 50, 0.95, method = "clopper_pearson")
#' @export
lower_limits <- function(x, n, level = 0.95, method = "all") {
  methods <- c("jeffreys", "wald", "score", "second_order", "clopper_pearson")
  if (!is.character(method) || length(method) == 0L || !all(method %in% c("all", methods))) {
    stop(sprintf("method should be \"all\" or one or more of %s.", paste0("\"", methods, "\"", collapse = ", ")),
      call. = FALSE
    )
  }
  values <- recycled(x = whole_values(x, "x"), n = whole_values(n, "n"), level = real_numbers(level, "level"))
  table <- as_table(.lower_limits(values$x, values$n, values$level))
  if ("all" %in% method) {
    return(table)
  }
  kept <- table[table$method %in% method, , drop = FALSE]
  rownames(kept) <- NULL
  kept
}
