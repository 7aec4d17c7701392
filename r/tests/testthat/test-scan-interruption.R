# A long scan stops at an interrupt and gives its memory back; it shows its
# progress through the function it is given.

test_that("an interrupt stops a long scan at once", {
  skip_on_os("windows")
  calls <- 0
  interrupt_once <- function(done, rows) {
    calls <<- calls + 1
    if (calls == 1) tools::pskill(Sys.getpid(), tools::SIGINT)
  }
  outcome <- tryCatch(
    scan_grid(c(0, 1), c(0.5, 1), 0.0005, progress = interrupt_once),
    interrupt = function(condition) "interrupted"
  )
  expect_identical(outcome, "interrupted")
  expect_lte(calls, 2)
  # The next scan runs as usual.
  expect_identical(nrow(scan_grid(c(0.8, 0.9), c(0.9, 0.95), 0.05, progress = FALSE)), 6L)
})

test_that("the progress function hears of every few hundred rows, up to the last", {
  heard <- numeric()
  rows <- nrow(scan_grid(c(0, 1), c(0.5, 1), 0.01, progress = function(done, total) heard <<- c(heard, done, total)))
  done <- heard[c(TRUE, FALSE)]
  expect_identical(tail(done, 1), as.double(rows))
  expect_true(all(diff(done) > 0))
  expect_true(all(heard[c(FALSE, TRUE)] == rows))
})

test_that("an error of the progress function ends the scan as an R error", {
  expect_error(
    scan_grid(c(0, 1), c(0.5, 1), 0.01, progress = function(done, rows) stop("progress failed")),
    "progress failed"
  )
})
