# Refusals and NA in R's words: a refused call is an ortavin_error that names
# the argument as the caller wrote it; an element NA or out of range gives NA
# with one warning, as qbeta() does.

test_that("a refused call is an ortavin_error that names its argument and carries the call", {
  cases <- list(
    list(quote(correct_call("3", 5, 0.9, 0.9)), "`m`"),
    list(quote(correct_call(2, integer(), 0.9, 0.9)), "`n`"),
    list(quote(reliability_thresholds(5, 6, 2, 3, conf.level = 0.4)), "`conf.level`"),
    list(quote(reliability_thresholds(5, 4, 2, 3)), "`nmax`"),
    list(quote(reliability_thresholds(5, 6, 4, 3)), "`mmax`"),
    list(quote(reliability_thresholds(1e10, 6, 1, 3)), "`nmin`"),
    list(quote(reliability_thresholds(5:6, 6, 1, 3)), "`nmin`"),
    list(quote(reaching_approaches(5, 20, 1, 3, 0.9, 0.95, conf.level = 1.5)), "`conf.level`"),
    list(quote(reaching_approaches(5, 20, 1, 3, -0.1, 0.95)), "`r1`"),
    list(quote(lower_limits(40, 50, method = "exact")), "`method`"),
    list(quote(lower_limits(40, "50")), "`n`"),
    list(quote(scan_grid(c(0, 1.2), c(0.5, 1), 0.01)), "`r1_range`"),
    list(quote(scan_grid(c(0, 1), c(0.4, 1), 0.01)), "`r2_range`"),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.00001)), "`step`"),
    list(quote(scan_grid(0.5, c(0.5, 1), 0.01)), "`r1_range`"),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.01, threads = 0)), "`threads`"),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.01, threads = 2^31)), "`threads`"),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.01, threads = 1025)), "`threads`"),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.01, progress = NA)), "`progress`")
  )
  for (case in cases) {
    condition <- tryCatch(eval(case[[1]]), ortavin_error = function(e) e, warning = function(w) w)
    expect_s3_class(condition, "ortavin_error")
    expect_true(grepl(case[[2]], conditionMessage(condition), fixed = TRUE),
                label = paste(deparse(case[[1]]), conditionMessage(condition)))
    expect_identical(conditionCall(condition)[[1]], case[[1]][[1]])
  }
})

test_that("an element NA or out of range gives NA, out of range with one warning, the others their values", {
  cases <- list(
    list(call = quote(correct_call(c(2, NA, 3, 7), 5, 0.9, c(0.95, 0.95, 0.4, 0.95))), bad = c(2, 3, 4),
         column = "p_e1", rows = 1),
    list(call = quote(multiple_step(2, 3, c(0.8, 0.9, 2), 0.9)), bad = 3, column = "het_reliability", rows = 1),
    list(call = quote(multiple_step(c(4, 2), 3, 0.8, 0.9)), bad = 1, column = "hom_reliability", rows = 1),
    list(call = quote(approach_plan(c(0.9, NA), 0.95)), bad = 2, column = "m", rows = 1, quiet = TRUE),
    list(call = quote(lower_limits(c(40, 60, NA, 1), c(50, 50, 50, 2^31), method = "jeffreys")), bad = c(2, 3, 4),
         column = "lower_limit", rows = 1),
    list(call = quote(lower_limits(40, 50, c(0.95, 1.5))), bad = 2, column = "lower_limit", rows = 5)
  )
  for (case in cases) {
    warnings <- character()
    table <- withCallingHandlers(eval(case$call), warning = function(w) {
      warnings <<- c(warnings, conditionMessage(w))
      invokeRestart("muffleWarning")
    })
    label <- deparse(case$call)
    expect_length(warnings, if (isTRUE(case$quiet)) 0L else 1L)
    expect_true(all(grepl("NAs produced", warnings)), label = label)
    elements <- rep(seq_len(nrow(table) / case$rows), each = case$rows)
    expect_identical(which(is.na(table[[case$column]])), which(elements %in% case$bad), label = label)
  }
  quiet <- lower_limits(40, 50)
  expect_false(anyNA(quiet$lower_limit[quiet$method %in% c("jeffreys", "clopper_pearson")]))
})
