# call_genotypes against the caller's tables of the same replicates: the calls
# (--csv) and the next round (--next), by one approach everywhere or by a plan,
# with and without the pilot's estimates.

example <- utils::read.csv(system.file("extdata", "pilot_example.csv", package = "ortavin"))

# The caller's table (--csv, or with `table` another, such as "--next") of
# the example's replicates; files named in options as "@plan" and "@estimates"
# are written from the data frames given.
call_program_table <- function(options, table = "--csv", plan = NULL, estimates = NULL) {
  path <- program_path("ortavin_call")
  skip_if(!nzchar(path), "ortavin_call is not built here")
  folder <- tempfile("ortavin-call-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  for (given in list(list("@plan", plan), list("@estimates", estimates))) {
    if (is.null(given[[2]])) next
    file <- file.path(folder, paste0(substring(given[[1]], 2), ".csv"))
    utils::write.csv(given[[2]], file, row.names = FALSE, na = "NA")
    options[options == given[[1]]] <- file
  }
  written <- file.path(folder, "written.csv")
  status <- system2(path, c(table, written, "-o", file.path(folder, "output.txt"), options,
                            system.file("extdata", "pilot_example.csv", package = "ortavin")),
                    stdout = FALSE, stderr = FALSE)
  expect_identical(status, 0L)
  texts <- if (table == "--csv") c(allele1 = "character", allele2 = "character") else NA
  written <- utils::read.csv(written, stringsAsFactors = FALSE, colClasses = texts)
  for (column in intersect(c("allele1", "allele2"), names(written))) written[[column]][written[[column]] == ""] <- NA
  written
}

test_that("call_genotypes equals the caller's calls and next round", {
  # Plans of whole ms and ns only, written exactly by write.csv.
  plan <- data.frame(locus = c("Ma01", "Ma07", "Ma12", "all"), ms = c(2L, 3L, 2L, NA), ns = c(4L, 6L, 3L, NA))
  counts <- pilot_estimates(example)[, c("locus", "r1_estimate", "r2_estimate", "r1_successes", "r1_replicates",
                                         "r2_successes", "r2_replicates")]
  counts$r1_estimate <- counts$r2_estimate <- NA # the posteriors from the counts alone
  cases <- list(
    list(arguments = list(ms = 2, ns = 4), options = c("--ms", "2", "--ns", "4")),
    list(arguments = list(ms = 3, ns = 5, batch = 2), options = c("--ms", "3", "--ns", "5", "--batch", "2")),
    list(arguments = list(plan = plan, estimates = counts), options = c("--plan", "@plan", "--estimates", "@estimates"))
  )
  for (case in cases) {
    calls <- do.call(call_genotypes, c(list(example), case$arguments))
    expect_same_table(calls, call_program_table(case$options, plan = case$arguments$plan,
                                                estimates = case$arguments$estimates))
    expect_same_table(attr(calls, "next_round"), call_program_table(case$options, "--next", case$arguments$plan,
                                                                    case$arguments$estimates))
    for (count in c("replicates", "amplified", "agreeing", "needed")) expect_type(calls[[count]], "integer")
  }
})

test_that("the posteriors are those of the pilot's own table, and the printed calls say what they come to", {
  skip_if(!nzchar(program_path("ortavin_pilot")), "ortavin_pilot is not built here")
  file <- tempfile(fileext = ".csv")
  on.exit(unlink(file))
  system2(program_path("ortavin_pilot"), c("--estimator", "consensus", "--csv", file, "-o", tempfile(),
                                           system.file("extdata", "pilot_example.csv", package = "ortavin")),
          stdout = FALSE, stderr = FALSE)
  calls <- call_genotypes(example, ms = 2, ns = 4, estimates = utils::read.csv(file))
  expect_identical(calls$posterior, call_genotypes(example, ms = 2, ns = 4,
                                                   estimates = pilot_estimates(example, estimator = "consensus"))$posterior)
  expect_output(print(calls), paste("Calls of 37 sample-loci: 36 confirmed, 1 to type more, 0 failed",
                                    "The next round: 1 PCRs at 1 sample-loci", sep = "\n"), fixed = TRUE)
  # After its last replicate each locus's sample-loci stand as the calls do.
  rounds <- attr(calls, "rounds")
  last <- rounds[rounds$replicates == max(rounds$replicates), ]
  expect_identical(last$confirmed, as.integer(table(factor(calls$locus[calls$status == "confirmed"], last$locus))))
  expect_identical(last$confirmed + last$type_more + last$failed, as.integer(table(factor(calls$locus, last$locus))))
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off(), add = TRUE)
  expect_identical(plot(calls), calls)
})

test_that("bad arguments are refused in R's words, naming the argument", {
  cases <- list(
    list(quote(call_genotypes(example)), "`ms`"),
    list(quote(call_genotypes(example, ms = 5, ns = 4)), "`ms`"),
    list(quote(call_genotypes(example, ms = 2, ns = 31)), "`ns`"),
    list(quote(call_genotypes(example, ms = 2, ns = 4, batch = 0)), "`batch`"),
    list(quote(call_genotypes(example, plan = data.frame(locus = "Ma01", ms = 2, ns = 4))), "locus Ma07"),
    list(quote(call_genotypes(example, ms = 2, ns = 4, estimates = data.frame(locus = "all"))), "`estimates`")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, class = "ortavin_error", label = deparse(case[[1]]))
  }
})
