# A lack of memory is an R error, and the session goes on.

test_that("a scan larger than the memory there is raises an R error", {
  skip_on_os("windows")
  skip_on_cran()
  script <- tempfile(fileext = ".R")
  on.exit(unlink(script))
  writeLines(c(
    "library(ortavin)",
    "message(tryCatch({ scan_grid(c(0, 1), c(0.5, 1), 1e-4); 'no error' }, error = conditionMessage))",
    "message(nrow(scan_grid(c(0.8, 0.9), c(0.9, 0.95), 0.05)))"
  ), script)
  rscript <- file.path(R.home("bin"), "Rscript")
  # 50015001 rows need some 2 GB; the address space is kept to 1.5 GB.
  command <- sprintf("ulimit -v 1500000; R_LIBS='%s' '%s' '%s' 2>&1",
                     paste(.libPaths(), collapse = ":"), rscript, script)
  said <- system2("sh", c("-c", shQuote(command)), stdout = TRUE)
  expect_match(said[1], "cannot allocate", fixed = TRUE)
  expect_identical(said[2], "6")
})
