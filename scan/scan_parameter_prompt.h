// The dialogue that asks for the five values of a scan.
#ifndef ORTAVIN_SCAN_SCAN_PARAMETER_PROMPT_H
#define ORTAVIN_SCAN_SCAN_PARAMETER_PROMPT_H

#include "engine/scan_parameters.h"

// Shows the prompt and reads the five values until a set passes, rejecting each
// set that does not (with a pause) and showing the prompt again. False when the
// console input ends before a set has passed.
bool read_scan_parameters(scan_parameters &parameters);

#endif
