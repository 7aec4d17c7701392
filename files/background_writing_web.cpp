// The page's module (WebAssembly) has neither timer signals nor stops to
// answer: a run there is never cut short by a signal, and its files are read
// once it has ended. Held output is written when its buffer fills and at the
// end of the run, as everywhere.
#include "files/background_writing.h"

void start_background_writing(void (*)(), void (*)())
{
}

void stop_if_pipe_closed()
{
}

bool arm_background_timer(long)
{
    return false;
}

background_writing_held::background_writing_held(bool)
    : needed_(false)
{
}

background_writing_held::~background_writing_held()
{
    static_cast<void>(needed_);
}
