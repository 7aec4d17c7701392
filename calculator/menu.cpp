// The numbered menu of the calculator and the reads of each function's values.
#include "calculator/menu.h"

#include <cstdint>
#include <cstdio>

#include "calculator/approach_listing.h"
#include "calculator/lower_limits.h"
#include "calculator/multiple_step_report.h"
#include "calculator/threshold_table.h"
#include "console/console_clearing.h"
#include "console/console_input.h"
#include "console/console_output.h"
#include "console/platform_console.h"
#include "console/prompted_read.h"

namespace {

// The values typed for the functions; a read overwrites only its own.
std::int32_t nmin, nmax, mmin, mmax;
// Kept at file scope, so a value outlives the pass that read it. Function 6 reads into its own
// replicate_run and leaves r1 and r2 alone.
double confidence, r1, r2;
std::int64_t x, n; // wider than 32 bits: see lower_limits_request

// The numbers in this text are matched by the cases of run_menu_pass; a function added to one
// needs the other.
const char *const MENU_LINES[] = {
    "Ortavin for Microsatellite Genotyping Using low quality DNA templates\n\n",
    "Functions:\n",
    "1. Generate a table of minimum thresholds of R1 and R2 at a given confidence level;\n\n",
    "2. Find approaches reach a given confidence level for given R1 and R2;\n\n",
    "3. Generate a table of minimum thresholds of R1 and R2 at a given confidence level (P(E1) "
    "is calculated by equation (4));\n\n",
    "4. Find approaches reach a given confidence level for given R1 and R2 (P(E1) is calculated "
    "by equation (4));\n\n",
    "5. Calculate the lower limit of one-sided confidence interval;\n\n",
    "6. Simulate the expected number of replicates for given R1, R2, ms and ns;\n\n",
    "0. Exit.\n",
};

// The order in which a prompt names its values must match the order of the targets given to
// prompt_and_read, since the user types them in that order.
const char PROMPT_FUNCTION_1[] =
    "\nFunction 1:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30) and confidenve "
    "level(0.5~1)\n";
const char PROMPT_FUNCTION_3[] =
    "\nFunction 3:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30) and confidenve "
    "level(0.5~1)\n";
const char PROMPT_FUNCTION_2[] =
    "\nFunction 2:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30), R1 (0~1), R2 "
    "(0.5~1) and confidenve level(0~1)\n";
const char PROMPT_FUNCTION_4[] =
    "\nFunction 4:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30), R1 (0~1), R2 "
    "(0.5~1) and confidenve level (0~1)\n";
const char PROMPT_FUNCTION_5[] =
    "\nFunction 5:\nInput the number of successes trials (x>1), the total number of trials (n>30) "
    "and the confidence level (0~1) \n";
const char PROMPT_FUNCTION_6[] = "\nFunction 6:\nInput R1 (0~1), R2 (0.5~1), ms (1~20) and ns (1~20) \n";

void show_menu()
{
    clear_console();
    for (const char *line : MENU_LINES)
        console_printf("%s", line);
}

void threshold_table_choice(model_workspace &workspace, const char *prompt, bool binomial_e1)
{
    // The function runs only on a complete read; otherwise nothing is computed and the pass goes
    // on to its end.
    if (prompt_and_read(prompt, nmin, nmax, mmin, mmax, confidence) == CONSOLE_READ_COMPLETE)
        run_threshold_table(workspace, nmin, nmax, mmin, mmax, confidence, binomial_e1);
}

void approach_listing_choice(model_workspace &workspace, const char *prompt, bool binomial_e1)
{
    if (prompt_and_read(prompt, nmin, nmax, mmin, mmax, r1, r2, confidence) == CONSOLE_READ_COMPLETE)
        run_approach_listing(workspace, nmin, nmax, mmin, mmax, r1, r2, confidence, binomial_e1);
}

// Function 5 reads the successes before the trials and passes the trials first.
void lower_limits_choice()
{
    if (prompt_and_read(PROMPT_FUNCTION_5, x, n, confidence) == CONSOLE_READ_COMPLETE)
        run_lower_limits(n, x, confidence);
}

// False when the memory for the enumeration cannot be had.
bool multiple_step_choice(model_workspace &workspace)
{
    replicate_run run = {};
    if (prompt_and_read(PROMPT_FUNCTION_6, run.r1, run.r2, run.ms, run.ns) == CONSOLE_READ_COMPLETE)
        return run_multiple_step_report(workspace, run);
    // An incomplete read gives true as well, because false stands for lack of memory alone and
    // ends the program.
    return true;
}

} // namespace

menu_pass_end run_menu_pass(model_workspace &workspace)
{
    show_menu();
    std::int32_t choice = -1;
    console_read_result read = read_console_values(choice);
    // An ended input leaves here, before the switch, so no function is started from it. A 0 counts
    // as the exit only when the read was complete.
    if (read == CONSOLE_READ_ENDED || (read == CONSOLE_READ_COMPLETE && choice == 0))
        return MENU_ENDS;
    // Whatever a failed read left in choice, -1 has no case below, so typing a word starts no
    // function.
    if (read == CONSOLE_READ_NOT_NUMBERS)
        choice = -1;

    // Functions 3 and 4 share the handlers of 1 and 2; only the prompt and the flag for the
    // binomial P(E1) differ.
    switch (choice) {
    case 1:
        threshold_table_choice(workspace, PROMPT_FUNCTION_1, false);
        break;
    case 2:
        approach_listing_choice(workspace, PROMPT_FUNCTION_2, false);
        break;
    case 3:
        threshold_table_choice(workspace, PROMPT_FUNCTION_3, true);
        break;
    case 4:
        approach_listing_choice(workspace, PROMPT_FUNCTION_4, true);
        break;
    case 5:
        lower_limits_choice();
        break;
    case 6:
        // Leaves at once, without discarding input, since main.cpp ends the program on this
        // result.
        if (!multiple_step_choice(workspace))
            return MENU_LACKS_MEMORY;
        break;
    default:
        break;
    }
    // Drops what was typed beyond the values asked for, so that the next pass does not take it for
    // a menu choice.
    discard_pending_input();
    // The input can also end while a function reads its values; testing again here stops the loop
    // instead of showing a menu that can get no answer.
    return console_input_ended() ? MENU_ENDS : MENU_GOES_ON;
}
