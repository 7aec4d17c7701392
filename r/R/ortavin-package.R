#' ortavin: replicates and thresholds for genotyping microsatellites from low-quality DNA
#'
#' Each sample is typed in several PCR replicates; a replicate of a heterozygote
#' may lose an allele (it shows both with probability R1) and one of a homozygote
#' may show a false allele (it shows none with probability R2). The functions
#' give, each as a data frame with the columns of the programs' CSV tables:
#' the probabilities that an approach (an allele counted when it shows in m of n
#' replicates) calls a genotype correctly ([correct_call()]), the thresholds of
#' R1 and R2 ([thresholds()]), the approaches that reach a confidence level
#' ([approaches()]), lower confidence limits of a proportion ([lower_limits()]),
#' the multiple-step method ([multiple_step()]), the scan over R1 and R2
#' ([scan_grid()]), the estimates of R1 and R2 from a pilot study
#' ([pilot_estimates()]) and the plan at R1 and R2 ([plan()]).
#'
#' @keywords internal
#' @useDynLib ortavin, .registration = TRUE
#' @importFrom Rcpp evalCpp
"_PACKAGE"
