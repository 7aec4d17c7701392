/*
 * Runs a program's work between setting the console to UTF-8 and restoring its code pages; the
 * wait for Enter comes before the restoration and leaves status unchanged.
 */
#include "program/program_entry.h"

#include <cstdio>

#include "console/platform_console.h"

int run_program(int argc, char **argv, int (*run)(int argc, char **argv), closing_pause pause)
{
    console_code_pages before = use_utf8_console();
    int status = run(argc, argv);
    if ((status != 0 || pause == PAUSE_AFTER_EVERY_RUN) && console_closes_with_program()) {
        std::fputs(PRESS_ENTER_TO_CLOSE, stderr);
        std::fflush(stderr);
        wait_for_enter_at_console();
    }
    restore_console_code_pages(before);
    return status;
}
