# match_samples against the matcher's tables of the same genotypes: the
# individual of each sample (--csv) and the identity probabilities of the
# loci (--loci-csv).

# The matcher's table (`table`, the option that names its file) of genotypes
# written as a CSV file with empty fields for NA; tables, named by their
# options (e.g. `--estimates`), written beside it and passed with them.
match_program_table <- function(genotypes, table, options = character(), tables = list()) {
  path <- program_path("ortavin_match")
  skip_if(!nzchar(path), "ortavin_match is not built here")
  folder <- tempfile("ortavin-match-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  input <- file.path(folder, "genotypes.csv")
  utils::write.csv(genotypes, input, row.names = FALSE, na = "")
  for (option in names(tables)) {
    file <- file.path(folder, paste0(sub("^--", "", option), ".csv"))
    utils::write.csv(tables[[option]], file, row.names = FALSE)
    options <- c(options, option, file)
  }
  written <- file.path(folder, "written.csv")
  status <- system2(path, c(table, written, "-o", file.path(folder, "output.txt"), options, input),
                    stdout = FALSE, stderr = FALSE)
  expect_identical(status, 0L)
  utils::read.csv(written, stringsAsFactors = FALSE)
}

# Five samples at three loci: S1 and S2 alike, S3 one allele apart from them,
# S4 untyped at L3, S5 of its own.
genotypes <- data.frame(
  sample = paste0("S", 1:5),
  L1a = c(150, 150, 150, 152, 156), L1b = c(152, 152, 152, 156, 158),
  L2a = c("a", "a", "a", "b", "c"), L2b = c("b", "b", "b", "c", "d"),
  L3a = c(98, 98, 100, NA, 104), L3b = c(102, 102, 102, NA, 104)
)

test_that("match_samples equals the matcher's tables", {
  cases <- list(list(arguments = list(lr = 2), options = c("--lr", "2")),
                list(arguments = list(lr = 2, sibling_lr = 1, max_mismatch = 1),
                     options = c("--lr", "2", "--sibling-lr", "1", "--max-mismatch", "1")),
                list(arguments = list(), options = character()))
  for (case in cases) {
    matches <- do.call(match_samples, c(list(genotypes), case$arguments))
    expect_same_table(matches, match_program_table(genotypes, "--csv", case$options))
    expect_same_table(attr(matches, "loci"), match_program_table(genotypes, "--loci-csv", case$options))
    expect_type(matches$loci_typed, "integer")
    expect_identical(sum(attr(matches, "mismatches")), choose(5, 2))
  }
})

# The pilot's estimates of the three loci (L2 without an r1 estimate, which
# then takes that of all loci) and the caller's posteriors of some genotypes
# (S3 and S4 at L1 the least sure; S4 untyped at L3, so its row is not used).
estimates <- data.frame(locus = c("all", "L1", "L2", "L3"), r1_estimate = c(0.8, 0.75, NA, 0.9),
                        r2_estimate = c(0.95, 0.9, 0.97, NA))
reliability <- data.frame(sample = c("S1", "S3", "S4", "S4", "S5"), locus = c("L1", "L1", "L1", "L3", "L2"),
                          allele1 = c("150", "150", "152", NA, "c"), allele2 = c("152", "152", "156", NA, "d"),
                          posterior = c(0.999, 0.62, 0.7, NA, NA))

test_that("match_samples with estimates and posteriors equals the matcher with --estimates and --reliability", {
  cases <- list(list(arguments = list(estimates = estimates), tables = list(`--estimates` = estimates)),
                list(arguments = list(reliability = reliability), tables = list(`--reliability` = reliability)),
                list(arguments = list(estimates = estimates, reliability = reliability, lr = 2, max_mismatch = 1),
                     options = c("--lr", "2", "--max-mismatch", "1"),
                     tables = list(`--estimates` = estimates, `--reliability` = reliability)))
  for (case in cases) {
    matches <- do.call(match_samples, c(list(genotypes), case$arguments))
    options <- if (is.null(case$options)) character() else case$options
    expect_same_table(matches, match_program_table(genotypes, "--csv", options, case$tables))
    expect_same_table(attr(matches, "loci"), match_program_table(genotypes, "--loci-csv", options, case$tables))
  }
  # The rates lower the ratio of S1 and S2, alike, from 10^1.97 to 10^1.87: at 80 they are one individual only
  # when taken as typed without error.
  expect_identical(match_samples(genotypes, lr = 80, sibling_lr = 1)$individual[2], "S1")
  expect_identical(match_samples(genotypes, estimates, lr = 80, sibling_lr = 1)$individual[2], "S2")
})

test_that("bad estimates and posteriors are refused in R's words, naming the argument", {
  wrong_genotype <- reliability
  wrong_genotype$allele2[1] <- "156"
  twice <- rbind(reliability, reliability[1, ])
  cases <- list(
    list(quote(match_samples(genotypes, estimates = estimates[-3, ])), "`estimates`: no row of locus L2"),
    list(quote(match_samples(genotypes, estimates = transform(estimates, r1_estimate = 1.5))),
         "`estimates`, line 2: column \"r1_estimate\": \"1.5\" is not a probability."),
    list(quote(match_samples(genotypes, estimates = estimates[, -2])), "`estimates`: no column \"r1_estimate\""),
    list(quote(match_samples(genotypes, reliability = wrong_genotype)),
         "`reliability`, line 2: sample S1 at locus L1 is 150/156 here but 150/152 in `data`."),
    list(quote(match_samples(genotypes, reliability = twice)), "`reliability`, line 7: the genotype of sample S1"),
    list(quote(match_samples(genotypes, reliability = "calls.csv")), "`reliability`"))
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, class = "ortavin_error", label = deparse(case[[1]]))
  }
})

test_that("the printed matches say how many individuals, and bad arguments are refused in R's words", {
  expect_output(print(match_samples(genotypes, lr = 2)), "individuals from 5 samples", fixed = TRUE)
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  matches <- match_samples(genotypes)
  expect_identical(plot(matches), matches)
  for (case in list(list(quote(match_samples(genotypes, lr = 0.5)), "`lr`"),
                    list(quote(match_samples(genotypes, sibling_lr = NA)), "`sibling_lr`"),
                    list(quote(match_samples(genotypes, max_mismatch = 1.5)), "`max_mismatch`"),
                    list(quote(match_samples(as.matrix(genotypes))), "`data`"))) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, class = "ortavin_error", label = deparse(case[[1]]))
  }
})
