/*
 * ortavin.h: the mathematics of ortavin as a library, for programs in any
 * language that can call C (a scan on many threads, a study planner, a binding
 * of another language). This header is the whole interface; it needs only
 * <stdint.h> and is valid C99 and C++.
 *
 * The R package and the page are not built on it: they give the programs'
 * own words for every refusal and the programs' very tables and reports,
 * which a C face of statuses would have to restate, so they include the
 * engine's headers (engine/, the layer every program rests on) instead, and
 * the build holds them to that (tests/include_cycles.cpp).
 *
 * What it computes, for microsatellite genotyping from replicated PCRs of
 * low-quality DNA:
 *
 *   R1     the probability that one PCR replicate of a heterozygote shows both
 *          of its alleles (otherwise it shows one of the two, each with
 *          probability (1 - R1) / 2);
 *   R2     the probability that one PCR replicate of a homozygote shows no
 *          false allele;
 *   m, n   an approach: n replicates are typed, and an allele is called present
 *          when it shows in at least m of them;
 *   P(E1)  the probability that an approach calls a heterozygote correctly:
 *          both alleles show in at least m of the n replicates (by the
 *          three-outcome model, or by the binomial form in which at least m
 *          replicates show both alleles);
 *   P(E2)  the probability that an approach calls a homozygote correctly: at
 *          most m - 1 of the n replicates show a false allele;
 *   ms, ns the multiple-step method: replicates are typed one after another
 *          until the call is decided (an allele confirmed in ms replicates) or
 *          ns replicates have been typed; its expected number of replicates
 *          and its reliability (the probability of a correct call), for a
 *          heterozygote and for a homozygote.
 *
 * Every result is the same double the programs print from, on every platform.
 *
 * How to use it
 *
 *   ortavin_workspace *workspace = ortavin_workspace_new();
 *   if (workspace == NULL) ... no memory ...
 *   ortavin_plan plan;
 *   ortavin_status status = ortavin_plan_at(workspace, 0.8, 0.9, &plan);
 *   if (status != ORTAVIN_OK) ... ortavin_status_text(status) says why ...
 *   ... plan.m, plan.n, plan.het_expected_replicates ...
 *   ortavin_workspace_free(workspace);
 *
 * A workspace holds every store the computations keep from one call to the
 * next (the tabulated coefficients, the tail stores of the enumeration, the
 * class counts), a few MB at most, allocated as first needed. It belongs to
 * the caller: create one per thread and pass it to every call made on that
 * thread. Two threads with two workspaces run at once and get the same bits
 * as one thread; one workspace must not be used by two threads at once. The
 * functions without a workspace keep nothing and may be called from any
 * thread.
 *
 * No function prints, ends the process or throws. Each reports failure as its
 * status, with nothing written to its results: ORTAVIN_OUT_OF_RANGE for a
 * value outside the range that the function states (NaN included), and
 * ORTAVIN_NO_MEMORY when the memory a computation needs cannot be had (the
 * workspace stays usable). The library holds no state of its own beyond the
 * workspaces.
 *
 * Building: include it as "library/ortavin.h" with the project's root folder
 * on the include path (or as "ortavin.h" with library/ on it). Compile the
 * sources of library/, model/ and stats/ with a C++17 compiler, the project's
 * root folder on the include path, Boost's headers
 * (Boost.Multiprecision) on the include path, and -ffp-contract=off and no
 * -ffast-math (the results are meant to be the same doubles everywhere). The
 * CMake target is ortavin_library.
 */
#ifndef ORTAVIN_H
#define ORTAVIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What a call gives back. */
typedef enum ortavin_status {
    ORTAVIN_OK = 0,
    ORTAVIN_OUT_OF_RANGE = 1, /* a value lies outside the range the function states */
    ORTAVIN_NO_MEMORY = 2     /* the memory the computation needs cannot be had */
} ortavin_status;

/* A sentence for a status, as the programs would say it: "", "A value is out
 * of range.", "Cannot allocate memory". Never NULL; static text. */
const char *ortavin_status_text(ortavin_status status);

/* The library's version, the programs' own ("1.0.0"). Static text. */
const char *ortavin_version(void);

/* The stores of one thread's computations. */
typedef struct ortavin_workspace ortavin_workspace;

/* A new, empty workspace; NULL when its memory cannot be had. */
ortavin_workspace *ortavin_workspace_new(void);

/* Frees a workspace and everything it holds; NULL is ignored. */
void ortavin_workspace_free(ortavin_workspace *workspace);

/* ---- Correct-call probabilities of one approach ---------------------------
 * Ranges: 1 <= m <= n <= 100, 0 <= r1 <= 1, 0 <= r2 <= 1. */

/* Which form of P(E1). */
typedef enum ortavin_e1_form {
    ORTAVIN_E1_THREE_OUTCOMES = 0, /* the three-outcome model (the programs' default) */
    ORTAVIN_E1_BINOMIAL = 1        /* at least m replicates show both alleles */
} ortavin_e1_form;

/* P(E1) of the approach (m, n) at r1, in *probability. */
ortavin_status ortavin_prob_e1(ortavin_workspace *workspace, int32_t m, int32_t n, double r1, ortavin_e1_form form,
                               double *probability);

/* P(E2) of the approach (m, n) at r2, in *probability. */
ortavin_status ortavin_prob_e2(ortavin_workspace *workspace, int32_t m, int32_t n, double r2, double *probability);

/* ---- Thresholds of one approach --------------------------------------------
 * The smallest R1 (or R2) at which the approach (m, n) reaches the confidence
 * level, found by bisection of [0, 1] until the probability lies within 1e-6
 * of the level (the R1 search also ends once the interval's upper end falls
 * below 1e-6). Ranges: 1 <= m <= n <= 100, 0 <= confidence <= 1. */

ortavin_status ortavin_r1_threshold(ortavin_workspace *workspace, int32_t m, int32_t n, double confidence,
                                    ortavin_e1_form form, double *threshold);
ortavin_status ortavin_r2_threshold(ortavin_workspace *workspace, int32_t m, int32_t n, double confidence,
                                    double *threshold);

/* ---- The minimal approach ---------------------------------------------------
 * Among m = 1..15 and n = m..30, the approach of fewest n (the smaller m on a
 * tie) at which P(E1) (three-outcome model) at r1 and P(E2) at r2 both reach
 * the level. Ranges: 0 <= r1 <= 1, 0 <= r2 <= 1, 0 <= level <= 1. */

typedef struct ortavin_approach {
    int32_t reached; /* 1 when an approach reaches the level; 0 when none does */
    int32_t m, n;    /* the approach; 31 and 31 when none reaches the level */
} ortavin_approach;

ortavin_status ortavin_minimal_approach(ortavin_workspace *workspace, double r1, double r2, double level,
                                        ortavin_approach *approach);

/* ---- The multiple-step method ----------------------------------------------
 * Every sequence of replicate outcomes up to its stop, summed. The expected
 * numbers of replicates are those the programs print: their five decimals are
 * the exact sum's. */

typedef struct ortavin_multiple_step_sums {
    double het_expected_replicates, het_reliability; /* heterozygote */
    double hom_expected_replicates, hom_reliability; /* homozygote */
} ortavin_multiple_step_sums;

/* How the sums are formed: two summations of the same sequences, which differ
 * only in the rounding of the last bits. */
typedef enum ortavin_summation {
    ORTAVIN_SUMMATION_CHOSEN = 0, /* the exhaustive walk while it visits at most 100000 partial
                                     sequences, the class counts beyond (the scan and the plan);
                                     1 <= ms <= ns <= 31 */
    ORTAVIN_SUMMATION_WALK = 1    /* the exhaustive walk, as the calculator's report of one run;
                                     1 <= ms <= ns <= 20 (ns = 20 takes up to about 0.5 s) */
} ortavin_summation;

/* The sums of the method with ms and ns, at r1 and r2. Ranges: 0 <= r1 <= 1,
 * 0 <= r2 <= 1, and ms and ns as the summation states. */
ortavin_status ortavin_multiple_step(ortavin_workspace *workspace, int32_t ms, int32_t ns, double r1, double r2,
                                     ortavin_summation summation, ortavin_multiple_step_sums *sums);

/* ---- The plan at (R1, R2) ----------------------------------------------------
 * What the scan gives for one grid point and the pilot for its lower limits:
 * the minimal approach at 99 %, and the multiple-step method with ms and ns
 * set to it (ORTAVIN_SUMMATION_CHOSEN; with ms = ns = 31 where no approach
 * reaches 99 %). Ranges: 0 <= r1 <= 1, 0 <= r2 <= 1. */

typedef struct ortavin_plan {
    ortavin_approach approach;
    ortavin_multiple_step_sums sums;
} ortavin_plan;

ortavin_status ortavin_plan_at(ortavin_workspace *workspace, double r1, double r2, ortavin_plan *plan);

/* ---- Lower confidence limits of a proportion --------------------------------
 * The lower limit L of the one-sided interval [L, 1] for a binomial
 * proportion, from x successes in n trials, at the confidence level (alpha =
 * 1 - confidence), by five methods, each showing the exact limit's five
 * decimals. A closed formula is clamped to [0, 1] and gives a NaN where its
 * radicand is negative; at confidence 1 every limit is 0, at 0 each is 1 but
 * the second order's, a NaN (stats/lower_confidence_limits.h). Keeps nothing:
 * no workspace. Ranges: 1 <= x <= n, 0 <= confidence <= 1. */

typedef struct ortavin_lower_limits {
    double jeffreys;        /* the alpha-quantile of beta(x + 1/2, n - x + 1/2) */
    double wald;            /* p - z sqrt(p (1 - p) / n), p = x / n */
    double score;           /* Wilson's score interval */
    double second_order;    /* the score interval corrected to second order */
    double clopper_pearson; /* the alpha-quantile of beta(x, n - x + 1) */
} ortavin_lower_limits;

ortavin_status ortavin_lower_limits_of(int32_t x, int32_t n, double confidence, ortavin_lower_limits *limits);

#ifdef __cplusplus
}
#endif

#endif
