// Function 4 over its full range, nmin 1, nmax 100, mmin 1, mmax 30: the
// listing's probabilities as the program forms them (powers once per R1 and
// per R2, binomial coefficients tabulated alone), each run in a fresh process
// as a user's run starts, tables still to form, against the reference form
// (every coefficient and power formed afresh for each term). Also Function 2
// over the same range. Target: faster than the reference form. The runs are
// interleaved, so that a busy machine slows both alike, and their medians
// compared.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "engine/approach_search.h"
#include "model/model_workspace.h"
#include "tests/reference/correct_call_reference.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The listing by the reference forms; gives back the approaches found.
std::size_t reference_listing(const approach_listing_request &request)
{
    std::size_t found = 0;
    for (std::int32_t m = request.mmin; m <= request.mmax; m++)
        for (std::int32_t n = std::max(request.nmin, m); n <= request.nmax; n++) {
            double p1 = request.binomial_e1 ? reference_prob_e1_binomial(m, n, request.r1)
                                            : reference_prob_e1_multinomial(m, n, request.r1);
            double p2 = reference_prob_e2(m, n, request.r2);
            found += p1 >= request.confidence && p2 >= request.confidence;
        }
    return found;
}

// Seconds of one listing as the program forms it, in a fresh child process;
// negative when the child found other approaches than expected.
double cold_listing_seconds(const approach_listing_request &request, std::size_t expected)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        model_workspace workspace;
        auto start = clock_type::now();
        std::size_t found = find_approaches(workspace, request).size();
        double seconds = seconds_since(start);
        if (found != expected)
            seconds = -1;
        ssize_t written = write(pipe_ends[1], &seconds, sizeof seconds);
        _exit(written == ssize_t(sizeof seconds) ? 0 : 1);
    }
    close(pipe_ends[1]);
    double seconds = -1;
    if (read(pipe_ends[0], &seconds, sizeof seconds) != ssize_t(sizeof seconds))
        seconds = -1;
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return seconds;
}

} // namespace

int main()
{
    bool met = true;
    for (bool binomial : {true, false}) {
        const approach_listing_request request = {1, 100, 1, 30, 0.9, 0.95, 0.99, binomial};
        const std::size_t expected = reference_listing(request);
        std::vector<double> reference, fast;
        for (int run = 0; run < 41; run++) {
            auto start = clock_type::now();
            keep(double(reference_listing(request)));
            reference.push_back(seconds_since(start));
            fast.push_back(cold_listing_seconds(request, expected));
            if (fast.back() < 0) {
                std::printf("the listings of the two forms differ\n");
                return 1;
            }
        }
        met = report_ratio(binomial ? "Function 4, 1 100 1 30, a fresh process" : "Function 2, 1 100 1 30, a fresh process",
                           median(reference), median(fast), 1) &&
              met;
    }
    return met ? 0 : 1;
}
