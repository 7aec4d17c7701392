// Background writing on POSIX: a POSIX timer that raises SIGALRM, and handlers of
// the stop signals that raise their signal again with its default action once
// on_stop has run. Holding blocks all of these signals.
#include "files/background_writing.h"

#include <cerrno>
#include <csignal>
#include <signal.h>
#include <time.h>

namespace {

const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
const int TIMER_SIGNAL = SIGALRM;

void (*timer_action)() = nullptr;
void (*stop_action)() = nullptr;
sigset_t writing_signals; // the timer's signal and the stop signals
timer_t write_out_timer;
bool timer_exists = false;
int held_depth = 0;
sigset_t mask_before_holding;

extern "C" void on_timer_signal(int)
{
    int saved_errno = errno;
    timer_action();
    errno = saved_errno;
}

// The stop's own action first, then the end the signal would have brought: the
// signal is raised again with its default action and arrives as this returns.
extern "C" void on_stop_signal(int signal_number)
{
    stop_action();
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
}

} // namespace

void start_background_writing(void (*on_timer)(), void (*on_stop)())
{
    timer_action = on_timer;
    stop_action = on_stop;
    sigemptyset(&writing_signals);
    sigaddset(&writing_signals, TIMER_SIGNAL);
    for (int stop : STOP_SIGNALS)
        sigaddset(&writing_signals, stop);

    struct sigaction action = {};
    action.sa_mask = writing_signals;
    action.sa_flags = SA_RESTART;
    action.sa_handler = on_timer_signal;
    sigaction(TIMER_SIGNAL, &action, nullptr);
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = TIMER_SIGNAL;
    timer_exists = timer_create(CLOCK_MONOTONIC, &event, &write_out_timer) == 0;

    action.sa_handler = on_stop_signal;
    for (int stop : STOP_SIGNALS) {
        struct sigaction current = {};
        sigaction(stop, nullptr, &current);
        if (current.sa_handler != SIG_IGN)
            sigaction(stop, &action, nullptr);
    }
}

bool arm_background_timer(long milliseconds)
{
    if (!timer_exists)
        return false;
    itimerspec once = {};
    once.it_value.tv_sec = milliseconds / 1000;
    once.it_value.tv_nsec = (milliseconds % 1000) * 1000000L;
    timer_settime(write_out_timer, 0, &once, nullptr);
    return true;
}

background_writing_held::background_writing_held(bool needed) : needed_(needed)
{
    if (needed_ && held_depth++ == 0)
        pthread_sigmask(SIG_BLOCK, &writing_signals, &mask_before_holding);
}

background_writing_held::~background_writing_held()
{
    if (needed_ && --held_depth == 0)
        pthread_sigmask(SIG_SETMASK, &mask_before_holding, nullptr);
}

void stop_if_pipe_closed()
{
}
