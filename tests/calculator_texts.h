// What the calculator shows a user, word for word, for building expected consoles.
#ifndef ORTAVIN_TESTS_CALCULATOR_TEXTS_H
#define ORTAVIN_TESTS_CALCULATOR_TEXTS_H

#include <string>

// Holds the calculator's console texts as strings that tests join with + into a whole expected
// console. The comparison is exact, so spelling, spaces and line ends must stay equal to what the
// program prints. The closing notices are built from PRESS_ENTER, and reported and rejected append
// them to a report or a message.
const std::string MENU =
    "Ortavin for Microsatellite Genotyping Using low quality DNA templates\n\n"
    "Functions:\n"
    "1. Generate a table of minimum thresholds of R1 and R2 at a given confidence level;\n\n"
    "2. Find approaches reach a given confidence level for given R1 and R2;\n\n"
    "3. Generate a table of minimum thresholds of R1 and R2 at a given confidence level (P(E1) is "
    "calculated by equation (4));\n\n"
    "4. Find approaches reach a given confidence level for given R1 and R2 (P(E1) is calculated by "
    "equation (4));\n\n"
    "5. Calculate the lower limit of one-sided confidence interval;\n\n"
    "6. Simulate the expected number of replicates for given R1, R2, ms and ns;\n\n"
    "0. Exit.\n";

const std::string PROMPT_1 =
    "\nFunction 1:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30) and confidenve "
    "level(0.5~1)\n";
const std::string PROMPT_3 =
    "\nFunction 3:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30) and confidenve "
    "level(0.5~1)\n";
const std::string PROMPT_2 =
    "\nFunction 2:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30), R1 (0~1), R2 (0.5~1) "
    "and confidenve level(0~1)\n";
// Differs from PROMPT_2 in more than the number: a space stands before the last range.
const std::string PROMPT_4 =
    "\nFunction 4:\nInput nmin (1~100), nmax (1~100), mmin (1~30), mmax (1~30), R1 (0~1), R2 (0.5~1) "
    "and confidenve level (0~1)\n";
// The space before the line end is part of the expected text, as in PROMPT_6.
const std::string PROMPT_5 =
    "\nFunction 5:\nInput the number of successes trials (x>1), the total number of trials (n>30) and "
    "the confidence level (0~1) \n";
const std::string PROMPT_6 = "\nFunction 6:\nInput R1 (0~1), R2 (0.5~1), ms (1~20) and ns (1~20) \n";

const std::string DASHES =
    "--------------------------------------------------------------------------------\n";
const std::string PRESS_ENTER = "Press Enter to continue...\n";
// PRESS_ENTER must be defined above this line, as constants in a file are initialised in order.
const std::string SAVED = "Results were saved in output.txt\n" + PRESS_ENTER;
const std::string NOT_SAVED = "Results could not be saved in output.txt\n" + PRESS_ENTER;
// Already ends with PRESS_ENTER, so it is used as it is; rejected would add the notice twice.
const std::string NOT_NUMBERS = "Input should be numbers.\n" + PRESS_ENTER;

// The console of a run that reported: the report itself, then the closing notice.
inline std::string reported(const std::string &report)
{
    // The report must bring its own final line end, or the dashes would continue its last line.
    return report + DASHES + SAVED;
}

// The console of a run rejected with message.
inline std::string rejected(const std::string &message)
{
    return message + PRESS_ENTER;
}

#endif
