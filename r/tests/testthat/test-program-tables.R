# Each function against the table the programs write for the same values.

test_that("correct_call gives the probabilities of the approach listing", {
  cases <- list(
    list(r1 = 0.9, r2 = 0.95, form = "multinomial", task = 2),
    list(r1 = 0.3713, r2 = 0.6, form = "multinomial", task = 2),
    list(r1 = 0.875, r2 = 0.999, form = "binomial", task = 4)
  )
  for (case in cases) {
    listed <- program_table("ortavin", case$task, 1, 30, 1, 10, case$r1, case$r2, 0)
    called <- correct_call(listed$m, listed$n, case$r1, case$r2, form = case$form)
    expect_same_table(called[c("m", "n", "p_e1", "p_e2")], listed[c("m", "n", "p_e1", "p_e2")])
  }
})

test_that("thresholds equal the threshold tables of both forms", {
  cases <- list(
    list(values = c(1, 12, 1, 5), level = 0.95, form = "multinomial", task = 1),
    list(values = c(5, 40, 3, 8), level = 0.999, form = "binomial", task = 3),
    list(values = c(90, 100, 28, 30), level = 0.5, form = "multinomial", task = 1)
  )
  for (case in cases) {
    v <- case$values
    expect_same_table(
      reliability_thresholds(v[1], v[2], v[3], v[4], conf.level = case$level, form = case$form),
      program_table("ortavin", case$task, v[1], v[2], v[3], v[4], case$level)
    )
  }
})

test_that("approaches equal the approach listings, an empty one included", {
  cases <- list(
    list(values = c(5, 20, 1, 3, 0.9, 0.95, 0.99), form = "multinomial", task = 2),
    list(values = c(1, 100, 1, 30, 0.55, 0.7, 0.9), form = "binomial", task = 4),
    list(values = c(1, 3, 1, 3, 0.1, 0.5, 0.999), form = "multinomial", task = 2)
  )
  for (case in cases) {
    v <- case$values
    expected <- program_table("ortavin", case$task, v[1], v[2], v[3], v[4], v[5], v[6], v[7])
    actual <- reaching_approaches(v[1], v[2], v[3], v[4], r1 = v[5], r2 = v[6], conf.level = v[7], form = case$form)
    if (nrow(expected) == 0L) {
      expect_identical(nrow(actual), 0L)
      expect_identical(names(actual), names(expected))
    } else {
      expect_same_table(actual, expected)
    }
  }
})

test_that("lower_limits equal Function 5's table, NA where it has none", {
  cases <- list(c(40, 50, 0.95), c(1, 31, 0.5), c(1000, 1000, 0.999), c(37, 80, 1), c(37, 80, 0))
  for (case in cases) {
    expect_same_table(lower_limits(case[1], case[2], case[3]), program_table("ortavin", 5, case[1], case[2], case[3]))
  }
  one <- lower_limits(c(40, 45), 50, 0.95, method = c("score", "clopper_pearson"))
  expect_identical(one$method, c("wilson", "clopper_pearson", "wilson", "clopper_pearson"))
  expect_identical(one$x, c(40L, 40L, 45L, 45L))
})

test_that("multiple_step equals Function 6's table", {
  cases <- list(c(0.8, 0.9, 2, 3), c(0.3713, 0.5, 12, 14), c(1, 1, 1, 1), c(0, 0.75, 5, 9))
  for (case in cases) {
    expect_same_table(
      multiple_step(case[3], case[4], r1 = case[1], r2 = case[2]),
      program_table("ortavin", 6, case[1], case[2], case[3], case[4])
    )
  }
})

test_that("scan_grid equals the scan's table on any number of threads, rounding of the grid and NA rows included", {
  cases <- list(
    list(r1 = c(0.8, 0.9), r2 = c(0.9, 0.95), step = 0.05),
    list(r1 = c(0, 0.3), r2 = c(0.5, 1), step = 0.1),
    list(r1 = c(0, 1), r2 = c(0.5, 1), step = 0.01)
  )
  for (case in cases) {
    # The report's six columns and the multiple-step reliabilities the scan's table adds.
    expected <- program_table("ortavin_scan", case$r1[2], case$r1[1], case$r2[2], case$r2[1], case$step)
    for (threads in list(NULL, 1, 3)) {
      expect_same_table(scan_grid(case$r1, case$r2, case$step, progress = FALSE, threads = threads), expected)
    }
  }
})

test_that("plan at the scan's level is the one-point scan, NA where no approach reaches it", {
  for (point in list(c(0.82037, 0.91397), c(0.2, 0.6), c(1, 1))) {
    planned <- approach_plan(point[1], point[2])
    planned <- planned[c("r1", "r2", "het_expected_replicates", "hom_expected_replicates", "n", "m")]
    names(planned)[5:6] <- c("ns", "ms")
    expect_same_table(planned, program_table("ortavin_scan", point[1], point[1], point[2], point[2], 0.1)[1:6])
  }
})
