// Background writing on Windows: a thread of this program's own that sleeps
// through each delay it is given and then runs on_timer, and a console control
// handler that runs on_stop at Ctrl-C, Ctrl-Break and the closing of the console
// window, then leaves the event to the system's handler, which ends the program.
// Both run on threads of their own, so each takes one critical section, which
// holding takes too: neither runs while the program moves held text.
#include "common/background_writing.h"

#include <windows.h>

namespace {

void (*timer_action)() = nullptr;
void (*stop_action)() = nullptr;
CRITICAL_SECTION writing;
HANDLE timer_armed_event = nullptr;
volatile LONG timer_delay_milliseconds = 0;

void run_held(void (*action)())
{
    EnterCriticalSection(&writing);
    action();
    LeaveCriticalSection(&writing);
}

DWORD WINAPI timer_thread(LPVOID)
{
    while (WaitForSingleObject(timer_armed_event, INFINITE) == WAIT_OBJECT_0) {
        Sleep(DWORD(timer_delay_milliseconds));
        run_held(timer_action);
    }
    return 0;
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
    if (timer_armed_event != nullptr) {
        HANDLE thread = CreateThread(nullptr, 0, timer_thread, nullptr, 0, nullptr);
        if (thread == nullptr) {
            CloseHandle(timer_armed_event);
            timer_armed_event = nullptr;
        } else {
            CloseHandle(thread);
        }
    }
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool arm_background_timer(long milliseconds)
{
    if (timer_armed_event == nullptr)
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
