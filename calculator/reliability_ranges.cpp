/*
 * Compares probabilities with inclusive bounds, so the end values 0, 0.5 and 1 themselves pass,
 * and answers with a message or nullptr.
 */
#include "calculator/reliability_ranges.h"

const char *reliability_rejection(double r1, double r2)
{
    if (r2 < 0.5 || r2 > 1)
        return "R2 should range from 0.5 to 1.\n";
    if (r1 < 0 || r1 > 1)
        return "R1 should range from 0 to 1.\n";
    return nullptr;
}

const char *confidence_rejection(double confidence)
{
    if (confidence < 0 || confidence > 1)
        return "Confidence level should range from 0 to 1.\n";
    return nullptr;
}
