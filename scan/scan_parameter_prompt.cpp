/*
 * Runs the console dialogue for a scan: prompt, read and check repeat until a set passes
 * scan_parameter_rejection or the input ends.
 */
#include "scan/scan_parameter_prompt.h"

#include "console/console_input.h"
#include "console/prompted_read.h"
#include "console/run_ending.h"

static const char PROMPT[] = "\nCalculate the estimated number of replicates of multiple-steps method:\n"
                             "Input R1_max (0~1), R1_min (0~1), R2_max (0.5~1), R2_min (0.5~1), "
                             "Step interval (0.0001~0.1) \n";

bool read_scan_parameters(scan_parameters &p)
{
    while (!console_input_ended()) {
        console_read_result read =
            prompt_and_read(PROMPT, p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
        // Back to the loop's test, so ended input leaves the dialogue with false instead of
        // prompting again.
        if (read != CONSOLE_READ_COMPLETE)
            continue;
        const std::optional<failure> rejection = scan_parameter_rejection(p);
        if (!rejection)
            return true;
        reject_input(*rejection);
    }
    return false;
}
