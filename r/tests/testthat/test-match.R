# match_samples against the matcher's tables of the same genotypes: the
# individual of each sample (--csv) and the identity probabilities of the
# loci (--loci-csv).

# The matcher's table (`table`, the option that names its file) of genotypes
# written as a CSV file with empty fields for NA.
match_program_table <- function(genotypes, table, options = character()) {
  path <- program_path("ortavin_match")
  skip_if(!nzchar(path), "ortavin_match is not built here")
  folder <- tempfile("ortavin-match-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  input <- file.path(folder, "genotypes.csv")
  utils::write.csv(genotypes, input, row.names = FALSE, na = "")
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
