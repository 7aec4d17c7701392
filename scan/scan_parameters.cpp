/*
 * Checks a scan's five values against their ranges and runs the dialogue that asks for them. The
 * dialogue repeats until the check finds nothing to reject or the console input ends.
 */
#include "scan/scan_parameters.h"

#include "console/console_input.h"
#include "console/prompted_read.h"
#include "console/run_ending.h"

static const char PROMPT[] = "\nCalculate the estimated number of replicates of multiple-steps method:\n"
                             "Input R1_max (0~1), R1_min (0~1), R2_max (0.5~1), R2_min (0.5~1), "
                             "Step interval (0.0001~0.1) \n";

const char *scan_parameter_rejection(const scan_parameters &p)
{
    // The tests run in order and the first that fails gives the message: R1_max 0.3 with R1_min
    // 0.5 stops here. Equal bounds pass.
    if (p.r1_max < 0 || p.r1_max > 1 || p.r1_max < p.r1_min)
        return "R1_max should range from 0 and 1, and larger than R1_min.\n";
    if (p.r1_min < 0 || p.r1_min > 1)
        return "R1_min should range from 0 to 1.\n";
    if (p.r2_max < 0.5 || p.r2_max > 1 || p.r2_max < p.r2_min)
        return "R2_max should range from 0.5 and 1, and larger than R2_min.\n";
    if (p.r2_min < 0.5 || p.r2_min > 1)
        return "R2_min should range from 0.5 to 1.\n";
    if (p.step < 0.0001 || p.step > 0.1)
        return "Step interval should range from 0.0001 to 0.1.\n";
    return nullptr;
}

bool read_scan_parameters(scan_parameters &p)
{
    while (!console_input_ended()) {
        // The pointers stand in the order in which the prompt names the values.
        console_read_result read =
            prompt_and_read(PROMPT, "fffff", &p.r1_max, &p.r1_min, &p.r2_max, &p.r2_min, &p.step);
        if (read != CONSOLE_READ_COMPLETE)
            continue;
        const char *rejection = scan_parameter_rejection(p);
        if (rejection == nullptr)
            return true;
        reject_input(rejection);
    }
    return false;
}
