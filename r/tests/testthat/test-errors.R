# Bad values raise R errors with the programs' words, before anything is computed.

test_that("each bad value is refused with its message", {
  cases <- list(
    list(quote(correct_call(3, 5, 0.9, 0.4)), "R2 should lie between 0.5 and 1."),
    list(quote(correct_call(3, 5, 1.5, 0.9)), "R1 should lie between 0 and 1."),
    list(quote(correct_call(3, 101, 0.9, 0.9)), "nmin should lie between 1 and 100."),
    list(quote(correct_call(6, 5, 0.9, 0.9)), "m should be at most n."),
    list(quote(correct_call(2.5, 5, 0.9, 0.9)), "m should be a whole number, not '2.5'."),
    list(quote(correct_call(2, 5, NaN, 0.9)), "R1 should be a number, not 'NaN'."),
    list(quote(correct_call(2, 5, "a", 0.9)), "R1 should be a number, not 'a'."),
    list(quote(correct_call(2, integer(), 0.9, 0.9)), "Every argument needs at least one value."),
    list(quote(thresholds(5, 6, 2, 3, level = 0.4)), "confidence should lie between 0.5 and 1."),
    list(quote(thresholds(5, 4, 2, 3)), "nmax should lie between 1 and 100, and not below nmin."),
    list(quote(thresholds(5, 6, 4, 3)), "mmin should lie between 1 and 30, and not above mmax."),
    list(quote(thresholds(5, 6, 1, 31)), "mmax should lie between 1 and 30."),
    list(quote(thresholds(1e10, 6, 1, 3)), "nmin should lie between 1 and 100."),
    list(quote(thresholds(5:6, 6, 1, 3)), "nmin should be one value, not 2."),
    list(quote(thresholds(5, 6, 1, 3, form = "trinomial")), "'arg' should be one of"),
    list(quote(approaches(5, 20, 1, 3, 0.9, 0.95, level = 1.5)), "confidence should lie between 0 and 1."),
    list(quote(approaches(5, 20, 1, 3, -0.1, 0.95)), "R1 should lie between 0 and 1."),
    list(quote(lower_limits(40, 30, 0.95)), "n should lie between 31 and 2147483647."),
    list(quote(lower_limits(0, 50, 0.95)), "x should lie between 1 and n."),
    list(quote(lower_limits(40, 50, Inf)), "confidence should lie between 0 and 1."),
    list(quote(lower_limits(40, 5e9, 0.95)), "x and n should lie between -2147483648 and 2147483647."),
    list(quote(lower_limits(40, 50, method = "exact")), "method should be \"all\" or one or more of"),
    list(quote(multiple_step(3, 21, 0.8, 0.9)), "ns should lie between 1 and 20, and not below ms."),
    list(quote(multiple_step(0, 3, 0.8, 0.9)), "ms should lie between 1 and 20."),
    list(quote(multiple_step(4, 3, 0.8, 0.9)), "ns should lie between 1 and 20, and not below ms."),
    list(quote(scan_grid(c(0, 1.2), c(0.5, 1), 0.01)), "R1_max should lie between 0 and 1, and not below R1_min."),
    list(quote(scan_grid(c(-0.1, 1), c(0.5, 1), 0.01)), "R1_min should lie between 0 and 1."),
    list(quote(scan_grid(c(0, 1), c(0.4, 1), 0.01)), "R2_min should lie between 0.5 and 1."),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.00001)), "step should lie between 0.0001 and 0.1."),
    list(quote(scan_grid(0.5, c(0.5, 1), 0.01)), "r1_range should be two values, the lowest and the highest."),
    list(quote(scan_grid(c(0, 1), c(0.5, 1), 0.01, threads = 0)), "threads should be 1 or more."),
    list(quote(plan(0.9, 0.3)), "R2 should lie between 0.5 and 1."),
    list(quote(plan(0.9, 0.9, level = -1)), "confidence should lie between 0 and 1.")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, label = deparse(case[[1]]))
  }
})

test_that("a value out of range anywhere in a vector refuses the whole call", {
  expect_error(multiple_step(2, 3, c(0.8, 0.9, 2), 0.9), "R1 should lie between 0 and 1.", fixed = TRUE)
})
