// Background writing on Windows: a thread of this program's own that waits
// through each delay it is given and then runs on_timer, and a console control
// handler that runs on_stop at Ctrl-C, Ctrl-Break and the closing of the console
// window, then leaves the event to the system's handler, which ends the program.
// Both run on threads of their own, so each takes one critical section, which
// holding takes too: neither runs while the program moves held text. The timer
// thread is ended as the program exits, rather than cut off in a wait.
#include "files/background_writing.h"

#include <cstdlib>
#include <unistd.h>
#include <windows.h>

namespace {

void (*timer_action)() = nullptr;
void (*stop_action)() = nullptr;
CRITICAL_SECTION writing;
HANDLE timer_armed_event = nullptr;
HANDLE timer_stop_event = nullptr;
HANDLE timer_thread_handle = nullptr;
volatile LONG timer_delay_milliseconds = 0;

void run_held(void (*action)())
{
    EnterCriticalSection(&writing);
    action();
    LeaveCriticalSection(&writing);
}

DWORD WINAPI timer_thread(LPVOID)
{
    const HANDLE stop_or_armed[] = {timer_stop_event, timer_armed_event};
    while (WaitForMultipleObjects(2, stop_or_armed, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        if (WaitForSingleObject(timer_stop_event, DWORD(timer_delay_milliseconds)) != WAIT_TIMEOUT)
            break;
        run_held(timer_action);
    }
    return 0;
}

void end_timer_thread()
{
    SetEvent(timer_stop_event);
    WaitForSingleObject(timer_thread_handle, INFINITE);
}

BOOL WINAPI on_console_event(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT)
        run_held(stop_action);
    return FALSE;
}

} // namespace

void start_background_writing(void (*on_timer)(), void (*on_stop)())
{
    timer_action = on_timer;
    stop_action = on_stop;
    InitializeCriticalSection(&writing);
    timer_armed_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    timer_stop_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (timer_armed_event != nullptr && timer_stop_event != nullptr)
        timer_thread_handle = CreateThread(nullptr, 0, timer_thread, nullptr, 0, nullptr);
    if (timer_thread_handle != nullptr)
        std::atexit(end_timer_thread);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool arm_background_timer(long milliseconds)
{
    if (timer_thread_handle == nullptr)
        return false;
    timer_delay_milliseconds = LONG(milliseconds);
    SetEvent(timer_armed_event);
    return true;
}

background_writing_held::background_writing_held(bool needed) : needed_(needed && timer_action != nullptr)
{
    if (needed_)
        EnterCriticalSection(&writing);
}

background_writing_held::~background_writing_held()
{
    if (needed_)
        LeaveCriticalSection(&writing);
}

void stop_if_pipe_closed()
{
    DWORD error = GetLastError();
    // ERROR_NO_DATA: the reader closed its end; ERROR_BROKEN_PIPE,
    // ERROR_PIPE_NOT_CONNECTED: the pipe is gone (as wine reports a reader gone).
    if (error != ERROR_NO_DATA && error != ERROR_BROKEN_PIPE && error != ERROR_PIPE_NOT_CONNECTED)
        return;
    if (stop_action != nullptr)
        run_held(stop_action);
    TerminateProcess(GetCurrentProcess(), CLOSED_PIPE_STATUS);
    _exit(CLOSED_PIPE_STATUS);
}
