# study_plan against the planner's table of the same study: loci alike, and
# the loci of a pilot's estimates, given as the data frame of pilot_estimates
# and as the pilot's CSV file read by read.csv.

example <- utils::read.csv(system.file("extdata", "pilot_example.csv", package = "ortavin"))

# The pilot's CSV table of the example, in a file that lives as long as the tests.
estimates_file <- local({
  path <- program_path("ortavin_pilot")
  if (!nzchar(path)) return("")
  file <- tempfile(fileext = ".csv")
  system2(path, c("--estimator", "consensus", "--csv", file, "-o", tempfile(), system.file("extdata",
          "pilot_example.csv", package = "ortavin")), stdout = FALSE, stderr = FALSE)
  file
})

# The planner's table, its limits_plan ("true", "false", which read.csv leaves
# as texts) as logical.
plan_program_table <- function(options) {
  table <- program_table("ortavin_plan", options = options)
  table$limits_plan <- as.logical(table$limits_plan)
  table
}

test_that("study_plan equals the planner's table, loci alike", {
  cases <- list(
    list(arguments = list(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, samples = 200),
         options = c("--r1", "0.8", "--r2", "0.9", "--loci", "4", "--heterozygosity", "0.7", "--samples", "200")),
    list(arguments = list(r1 = 0.75, r2 = 0.95, loci = 3, heterozygosity = 0.5, failure = 0.1, cost_per_pcr = 2.5,
                          conf.level = 0.95, uniform = TRUE),
         options = c("--r1", "0.75", "--r2", "0.95", "--loci", "3", "--heterozygosity", "0.5", "--failure", "0.1",
                     "--cost-per-pcr", "2.5", "--level", "0.95", "--uniform")),
    # No plan reaches the level: every column of the plan NA.
    list(arguments = list(r1 = 0.5, r2 = 0.6, loci = 40, heterozygosity = 0.7),
         options = c("--r1", "0.5", "--r2", "0.6", "--loci", "40", "--heterozygosity", "0.7"))
  )
  for (case in cases) {
    plan <- do.call(study_plan, case$arguments)
    expect_same_table(plan, plan_program_table(case$options))
    expect_type(plan$ms, "integer")
  }
})

test_that("study_plan equals the planner's table for a pilot's loci, assured or at the lower limits", {
  skip_if(!nzchar(estimates_file), "ortavin_pilot is not built here")
  cases <- list(
    list(arguments = list(samples = 120, cost_per_pcr = 2.5), options = c("--samples", "120", "--cost-per-pcr", "2.5")),
    list(arguments = list(at_lower_limits = TRUE, failure = 0.05), options = c("--at-lower-limits", "--failure", "0.05")),
    list(arguments = list(assurance = 0.8, conf.level = 0.999), options = c("--assurance", "0.8", "--level", "0.999"))
  )
  for (case in cases) {
    expected <- plan_program_table(c("--estimates", estimates_file, case$options))
    for (estimates in list(pilot_estimates(example, estimator = "consensus"), utils::read.csv(estimates_file))) {
      expect_same_table(do.call(study_plan, c(list(estimates = estimates), case$arguments)), expected)
    }
  }
})

test_that("the printed plan says what the report says, and why there is none", {
  expect_output(print(study_plan(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, samples = 200)), paste(
    "Plan a study of 4 loci on 200 samples, the whole profile correct with probability at least 0.99",
    "Whole profile: P(all 4 loci correct) = 0.99158",
    "Loci called wrongly: P(0 wrong) = 0.99158, P(at most 1 wrong) = 0.99997, P(at most 2 wrong) = 1.00000",
    "PCRs: 20.06371 per sample; the study of 200 samples: 4012.74288 PCRs, cost 4012.74288", sep = "\n"
  ), fixed = TRUE)
  expect_output(print(study_plan(r1 = 0.5, r2 = 0.6, loci = 40, heterozygosity = 0.7)),
                "No plan with ns <= 30 and ms <= 15 reaches 0.99: at most P(all loci correct) = ", fixed = TRUE)
  expect_output(print(study_plan(estimates = pilot_estimates(example, estimator = "consensus"))),
                "How sure: P(the plan reaches 0.99) = ", fixed = TRUE)
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  plan <- study_plan(r1 = 0.5, r2 = 0.6, loci = 40, heterozygosity = 0.7)
  expect_identical(plot(plan), plan)
})

test_that("bad arguments are refused in R's words, naming the argument", {
  estimates <- pilot_estimates(example, estimator = "consensus")
  no_limit <- pilot_estimates(example, method = "wald", estimator = "consensus")
  low_r2 <- estimates
  low_r2$r2_lower_limit[2] <- 0.4
  cases <- list(
    list(quote(study_plan(r1 = 0.8, r2 = 0.9, loci = 4)), "`heterozygosity`"),
    list(quote(study_plan(r1 = 0.8, estimates = estimates)), "`r1`"),
    list(quote(study_plan(r1 = 0.8, r2 = 0.4, loci = 4, heterozygosity = 0.7)), "`r2`"),
    list(quote(study_plan(r1 = 0.8, r2 = 0.9, loci = 101, heterozygosity = 0.7)), "`loci`"),
    list(quote(study_plan(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, assurance = 0.9)), "`assurance`"),
    list(quote(study_plan(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, conf.level = 1)), "`conf.level`"),
    list(quote(study_plan(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, failure = 1)), "`failure`"),
    list(quote(study_plan(r1 = 0.8, r2 = 0.9, loci = 4, heterozygosity = 0.7, samples = 0.5)), "`samples`"),
    list(quote(study_plan(estimates = estimates[, names(estimates) != "r1_lower_limit"])), "`r1_lower_limit`"),
    list(quote(study_plan(estimates = no_limit)), "no lower limit of R1"),
    list(quote(study_plan(estimates = low_r2, at_lower_limits = TRUE)), "is below 0.5"),
    list(quote(study_plan(estimates = "pilot.csv")), "`estimates`")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, class = "ortavin_error", label = deparse(case[[1]]))
  }
  # Below 0.5 is no refusal over the posteriors.
  expect_s3_class(study_plan(estimates = low_r2), "ortavin_study_plan")
})
