# pilot_estimates against the pilot program's table of the same replicates,
# written as a CSV file, with the same estimator: the joint fit by default, or
# the counts against the consensus.

# The program's table for a data frame (and a reference), each written as a
# CSV file with empty fields for NA.
pilot_program_table <- function(data, reference = NULL, options = character()) {
  folder <- tempfile("ortavin-pilot-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  replicates <- file.path(folder, "replicates.csv")
  utils::write.csv(data, replicates, row.names = FALSE, na = "")
  if (!is.null(reference)) {
    reference_file <- file.path(folder, "reference.csv")
    utils::write.csv(reference, reference_file, row.names = FALSE, na = "")
    options <- c(options, "--reference", reference_file)
  }
  program_table("ortavin_pilot", replicates, options = options)
}

example <- utils::read.csv(system.file("extdata", "pilot_example.csv", package = "ortavin"))

# Three samples at two loci in a wide table, four replicates each, one
# written with a missing-data code, one failed; and their genotypes.
wide <- data.frame(
  Sample = rep(c("S1", "S2", "S3"), each = 4),
  Rep = rep(1:4, 3),
  L1a = c(150, 150, 150, 150, 152, 152, 152, 0, 150, 154, 150, NA),
  L1b = c(152, NA, 152, 152, 152, 152, NA, 0, 154, 154, 154, NA),
  L2a = c("a", "a", "a", "b", "c", "c", "c", "c", "a", "a", "b", "a"),
  L2b = c("b", "b", NA, "b", NA, "d", NA, NA, NA, "a", "b", "a")
)
wide_reference <- data.frame(
  sample = c("S1", "S1", "S2", "S2", "S3", "S3"), locus = rep(c("L1", "L2"), 3),
  allele1 = c(150, "a", 152, "c", 150, "a"), allele2 = c(152, "b", NA, NA, 154, NA)
)

test_that("pilot_estimates equals the pilot's table, every option, layout and estimator", {
  consensus <- list(arguments = list(estimator = "consensus"), options = c("--estimator", "consensus"))
  cases <- list(
    list(data = example, arguments = list(), options = character()),
    list(data = example, arguments = list(per_locus = TRUE, conf.level = 0.9, method = "jeffreys"),
         options = c("--per-locus", "-c", "0.9", "-m", "jeffreys")),
    list(data = example, arguments = list(method = "wald"), options = c("-m", "wald")),
    list(data = wide, arguments = list(per_locus = TRUE), options = "--per-locus"),
    list(data = wide, reference = wide_reference, arguments = list(), options = character()),
    list(data = wide, arguments = list(missing = c("-9")), options = c("--missing", "-9")),
    list(data = stats::setNames(example, c("Tube", "Primer", "PCR", "A1", "A2")),
         arguments = list(columns = c(sample = "Tube", locus = "Primer")), options = c("--columns", "sample=Tube,locus=Primer"))
  )
  for (case in cases) {
    for (how in list(list(arguments = list(), options = character()), consensus)) {
      expected <- pilot_program_table(case$data, case$reference, c(case$options, how$options))
      actual <- do.call(pilot_estimates, c(list(case$data, reference = case$reference), case$arguments, how$arguments))
      expect_same_table(actual, expected)
    }
  }
  fitted <- pilot_estimates(example)
  expect_identical(unique(fitted$estimator), "likelihood")
  expect_identical(unique(fitted$method), "profile_likelihood")
  expect_identical(unique(pilot_estimates(example, estimator = "consensus")$estimator), "consensus")
})

test_that("the sample-loci left out are listed with the reason", {
  left_out <- attr(pilot_estimates(example, estimator = "consensus"), "left_out")
  expect_identical(left_out$sample, "W13")
  expect_identical(left_out$reason, "no allele shows in two replicates")
})

test_that("bad replicates are refused with the pilot's words, bad arguments in R's", {
  twice <- example
  twice$replicate[3] <- twice$replicate[2]
  cases <- list(
    list(quote(pilot_estimates(example[, -2])), "data, line 1: "),
    list(quote(pilot_estimates(twice)), "data, line 4: "),
    list(quote(pilot_estimates(example[0, ])), "data: the file has a header but no replicates."),
    list(quote(pilot_estimates(wide, reference = wide_reference[-1, ])), "reference"),
    list(quote(pilot_estimates(example, columns = c(colour = "x"))), "columns: ")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, label = deparse(case[[1]]))
  }
  for (call in list(quote(pilot_estimates(example, conf.level = 1)), quote(pilot_estimates(example, method = "exact")),
                    quote(pilot_estimates("replicates.csv")), quote(pilot_estimates(example, per_locus = "yes")),
                    quote(pilot_estimates(example, per_locus = NA)),
                    quote(pilot_estimates(example, estimator = "counts")))) {
    expect_error(eval(call), class = "ortavin_error", label = deparse(call))
  }
  expect_error(pilot_estimates(example, per_locus = "yes"), "`per_locus`", fixed = TRUE)
})

test_that("a wide file read by read.csv, blank column names and all, is the file the pilot reads", {
  file <- tempfile(fileext = ".csv")
  on.exit(unlink(file))
  writeLines(c("Sample,Rep,L1,,L2,", "S1,1,150,152,a,b", "S1,2,150,152,a,b", "S2,1,152,,c,",
               "S2,2,152,,c,"), file)
  read <- utils::read.csv(file)
  expect_identical(names(read)[c(4, 6)], c("X", "X.1"))
  expected <- program_table("ortavin_pilot", file)
  expect_same_table(pilot_estimates(read), expected)
  expect_type(pilot_estimates(read)$r1_replicates, "integer")
  unpaired <- cbind(read, Ma12a = 98)
  expect_warning(pilot_estimates(unpaired), "Columns not used: Ma12a.", fixed = TRUE)
})
