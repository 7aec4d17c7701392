// ortavin_scan: asks for the ranges of R1 and R2 and the step interval, then
// writes for every grid point the minimal approach at 99% confidence and the
// expected numbers of replicates of the multiple-step method with it.
#include <cstdio>

#include "common/program_resources.h"
#include "scan/grid_scan.h"
#include "scan/scan_parameters.h"

int main()
{
    if (!acquire_program_resources())
        return 1;
    scan_parameters parameters = {};
    if (!read_scan_parameters(parameters)) {
        std::fprintf(stderr, "No scan parameters were given.\n");
        return release_program_resources(1);
    }
    run_grid_scan(parameters);
    return release_program_resources();
}
