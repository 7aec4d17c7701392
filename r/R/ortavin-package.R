#' ortavin: replicates and thresholds for genotyping microsatellites from low-quality DNA
#'
#' Each sample is typed in several PCR replicates; a replicate of a heterozygote
#' may lose an allele (it shows both with probability R1) and one of a homozygote
#' may show a false allele (it shows none with probability R2). The functions
#' give, each as a data frame with the columns of the programs' CSV tables:
#' the probabilities that an approach (an allele counted when it shows in m of n
#' replicates) calls a genotype correctly ([correct_call()]), the thresholds of
#' R1 and R2 ([reliability_thresholds()]), the approaches that reach a
#' confidence level ([reaching_approaches()]), lower confidence limits of a
#' proportion ([lower_limits()]), the multiple-step method ([multiple_step()]),
#' the scan over R1 and R2 ([scan_grid()]), the estimates of R1 and R2 from a
#' pilot study ([pilot_estimates()]) and its genotypes ([pilot_genotypes()]),
#' the plan at R1 and R2 ([approach_plan()]), the plan of a study of many loci
#' ([study_plan()]), the calls of its genotypes ([call_genotypes()]) and the
#' samples of one individual ([match_samples()]).
#'
#' The functions speak R: vectorised ones recycle their arguments and give `NA`
#' (with one warning) for an element that is `NA` or out of range, as
#' [stats::qbeta()] does; a refused call is an error of class `ortavin_error`
#' that names the argument and its accepted range. Confidence levels are
#' `conf.level`: 0.95 by default for limits and estimates, 0.99 for plans.
#'
#' @references
#' Navidi W, Arnheim N and Waterman MS (1992). A multiple-tubes approach for
#' accurate genotyping of very small DNA samples by using PCR: statistical
#' considerations. American Journal of Human Genetics 50: 347-359.
#'
#' Taberlet P, Griffin S, Goossens B, Questiau S, Manceau V, Escaravage N,
#' Waits LP and Bouvet J (1996). Reliable genotyping of samples with very low
#' DNA quantities using PCR. Nucleic Acids Research 24: 3189-3194.
#'
#' @keywords internal
#' @useDynLib ortavin, .registration = TRUE
#' @importFrom Rcpp evalCpp
"_PACKAGE"
