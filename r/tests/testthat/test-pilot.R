# pilot_estimates against the pilot program's table of the same replicates,
# written as a CSV file, with the same estimator: the joint fit by default, or
# the counts against the consensus.

# The program's table for a data frame (and a reference), each written as a
# CSV file with empty fields for NA: its --csv table, or with `table` another
# of its tables (the option that names its file, such as "--genotypes").
pilot_program_table <- function(data, reference = NULL, options = character(), table = NULL) {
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
  if (is.null(table)) {
    return(program_table("ortavin_pilot", replicates, options = options))
  }
  path <- program_path("ortavin_pilot")
  skip_if(!nzchar(path), "ortavin_pilot is not built here")
  written <- file.path(folder, "written.csv")
  status <- system2(path, c(table, written, "-o", file.path(folder, "output.txt"), options, replicates),
                    stdout = FALSE, stderr = FALSE)
  expect_identical(status, 0L)
  utils::read.csv(written, stringsAsFactors = FALSE)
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

test_that("the samples and the genotypes equal the pilot's tables, by either estimator", {
  cases <- list(list(data = example), list(data = wide), list(data = wide, reference = wide_reference))
  for (case in cases) {
    for (estimator in c("likelihood", "consensus")) {
      how <- c("--estimator", estimator)
      samples <- attr(pilot_estimates(case$data, case$reference, per_sample = TRUE, estimator = estimator), "samples")
      expect_same_table(samples, pilot_program_table(case$data, case$reference, c(how, "--per-sample"), "--samples-csv"))
      genotypes <- pilot_genotypes(case$data, case$reference, estimator = estimator)
      expect_same_table(genotypes, pilot_program_table(case$data, case$reference, how, "--genotypes"))
      for (count in c("sample_loci", "left_out")) expect_type(samples[[count]], "integer")
      for (count in c("replicates", "amplified", "agreeing")) expect_type(genotypes[[count]], "integer")
    }
  }
  expect_null(attr(pilot_estimates(example), "samples"))
  expect_error(pilot_estimates(example, per_sample = 1), "`per_sample`", class = "ortavin_error")
  expect_error(pilot_genotypes(list()), "`data`", class = "ortavin_error")
  expect_error(pilot_genotypes(example, estimator = "counts"), "`estimator`", class = "ortavin_error")
  expect_warning(pilot_genotypes(cbind(wide, Ma12a = 98)), "Columns not used: Ma12a.", fixed = TRUE)
})

test_that("the printed estimates say what the report says and why a value is NA", {
  expect_output(print(pilot_estimates(example, estimator = "consensus")), paste(
    "Lower limits of one-sided 95% CI by the Clopper-Pearson method",
    "Plan at the lower limits of all loci: R1 = 0.82037, R2 = 0.91397: m = 4, n = 7",
    "Expected replicates of the multiple-step method: heterozygote 4.70071, homozygote 4.37370",
    "Left out: sample W13 at locus Ma01: no allele shows in two replicates", sep = "\n"
  ), fixed = TRUE)
  approximate <- pilot_estimates(example, method = "wald", per_locus = TRUE, estimator = "consensus")
  expect_identical(attr(approximate, "notes")$r1_lower_limit, c(NA, "n < 31", "n < 31", "n < 31"))
  expect_output(print(approximate), "Ma07: no R1 lower limit: n < 31; no R2 lower limit: n < 31; No plan: ",
                fixed = TRUE)
  # Homozygotes whose replicates mostly show a false allele: R2's limit is below 0.5.
  # A heterozygote besides, for a limit of R1.
  false_alleles <- data.frame(sample = rep(c("S1", "S2", "S3"), each = 4), locus = "L1", replicate = rep(1:4, 3),
                              allele1 = 150, allele2 = c(150, 152, 154, 156, 150, 150, 158, 160, rep(162, 4)))
  no_plan <- pilot_estimates(false_alleles, estimator = "consensus")
  expect_true(is.na(no_plan$m[1]))
  expect_match(attr(no_plan, "notes")$plan[1], "^No plan: the lower limit of R2, 0\\.[0-9]{5}, is below 0\\.5")
  expect_output(print(no_plan), "No plan: the lower limit of R2", fixed = TRUE)
  expect_output(print(pilot_estimates(example)), "Lower limits of one-sided 95% CI by the profile likelihood",
                fixed = TRUE)
  expect_output(print(pilot_genotypes(example, estimator = "consensus")),
                "Genotypes of 37 sample-loci: 18 heterozygous, 18 homozygous, 1 left out", fixed = TRUE)
})

test_that("the estimates are drawn, NA limits and all", {
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  for (estimates in list(pilot_estimates(example), pilot_estimates(example, method = "wald"))) {
    expect_identical(plot(estimates), estimates)
  }
})
