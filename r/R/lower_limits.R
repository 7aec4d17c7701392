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
#' The arguments `x`, `n` and `conf.level` are recycled to the length of the
#' longest; an element that is `NA` or outside its range gives `NA`, with one
#' warning (see [correct_call()]). Clopper-Pearson and Jeffreys are defined
#' from one trial on; the closed formulas (Wald, Wilson, second-order) too, with
#' a warning below 30 trials, where their coverage is poor. The computation
#' can be interrupted (Ctrl-C, Esc).
#'
#' @param x The successes, whole numbers from 1 to n.
#' @param n The trials, whole numbers from 1 to 2147483647.
#' @param conf.level The confidence level, from 0 to 1; 0.95 by default.
#' @param method `"all"`, or one or more of `"jeffreys"`, `"wald"`, `"wilson"`
#'   (also accepted as `"score"`), `"second_order"` and `"clopper_pearson"`.
#' @return A data frame with the columns `x`, `n`, `conf.level`, `method` and
#'   `lower_limit`, one row per method for each element, in the order above.
#'   `lower_limit` is `NA` where a limit is not a number: the second-order
#'   formula at a level of 0, and where its radicand turns negative. A level
#'   below 0.5 gives a limit above x / n; at level 1 every limit is 0.
#' @references
#' Brown LD, Cai TT and DasGupta A (2001). Interval estimation for a binomial
#' proportion. Statistical Science 16: 101-133 (the Jeffreys, Wald and Wilson
#' intervals).
#'
#' Cai TT (2005). One-sided confidence intervals in discrete distributions.
#' Journal of Statistical Planning and Inference 131: 63-88 (the second-order
#' corrected limit).
#'
#' Clopper CJ and Pearson ES (1934). The use of confidence or fiducial limits
#' illustrated in the case of the binomial. Biometrika 26: 404-413.
#' @seealso [stats::binom.test()] for the Clopper-Pearson interval of one
#'   proportion, [stats::qbeta()] for the beta quantiles of the Jeffreys and
#'   Clopper-Pearson limits, [pilot_estimates()] for the limits of a pilot's R1
#'   and R2.
#' @examples
#' lower_limits(40, 50, 0.95)
#' lower_limits(c(40, 45), 50, 0.95, method = "clopper_pearson")
#' lower_limits(16, 19, method = "jeffreys")
#' @export
lower_limits <- function(x, n, conf.level = 0.95, method = "all") {
  call <- sys.call()
  methods <- .interval_methods()
  if (!is.character(method) || length(method) == 0L || anyNA(method) ||
      !all(method %in% c("all", "score", methods))) {
    refuse(sprintf("`method` must be \"all\" or one or more of %s.", paste0("\"", methods, "\"", collapse = ", ")),
           call)
  }
  method[method == "score"] <- "wilson"
  values <- elementwise_arguments(
    list(x = x, n = n, conf.level = conf.level),
    list(x = whole_from(1, .Machine$integer.max), n = whole_from(1, .Machine$integer.max),
         conf.level = probability_values),
    call, list("`x` must be at most `n`" = function(v) v$x <= v$n)
  )
  closed <- c("wald", "wilson", "second_order")
  if (any(values$valid & values$n < 30) && ("all" %in% method || any(method %in% closed))) {
    caution("The Wald, Wilson and second-order limits are poor below 30 trials; prefer \"clopper_pearson\" or \"jeffreys\".",
            call)
  }
  table <- table_of_valid(values, function(x, n, conf.level) .lower_limits(x, n, conf.level),
                          c(x = "x", n = "n", confidence = "conf.level"), rows_per = length(methods))
  table$method <- rep(methods, length.out = nrow(table))
  names(table)[names(table) == "confidence"] <- "conf.level"
  if ("all" %in% method) {
    return(table)
  }
  kept <- table[table$method %in% method, , drop = FALSE]
  rownames(kept) <- NULL
  kept
}
