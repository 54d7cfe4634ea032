// The stop, in words, of a case that never finishes, crashes, or writes
// into an operand made read-only.
#ifndef EXERCISES_CHECK_STOP_H
#define EXERCISES_CHECK_STOP_H

#include "system.h"

// The stop: a check whose case runs for this many seconds of processor time
// is stopped, since the code it tries then probably never finishes. Time
// spent waiting in a debugger is not counted.
const int check_seconds = 5;

// The case the check is in, for the message of a stop or a crash; a plain
// array, since a signal handler may read nothing else.
inline char* check_case()
{
    static char text[256] = "the start";
    return text;
}

// The check's own standard output, kept apart while the code it tries
// writes into a capture; a plain int, since a signal handler reads it.
inline int& check_descriptor()
{
    static int descriptor = 1;
    return descriptor;
}

inline void write_out(const char* text)
{
#if defined(_WIN32)
    _write(check_descriptor(), text, static_cast<unsigned>(std::strlen(text)));
#else
    const ssize_t written = write(check_descriptor(), text, std::strlen(text));
    static_cast<void>(written);
#endif
}

// Two pages of memory, made once, for the operands of a call: read-only for
// the call, a write into them stops the check, however brief. Where the
// system gives no such pages, a buffer of the check's own stands in, and a
// change is seen only once the call has returned.
struct OperandPages {
    char* start;
    std::size_t page;
    bool guarded;
    volatile std::sig_atomic_t read_only;
};

inline OperandPages& operand_pages()
{
    static OperandPages pages = {NULL, 0, false, 0};
    if (pages.start != NULL) {
        return pages;
    }
#if defined(_WIN32)
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    pages.page = system.dwPageSize;
    pages.start = static_cast<char*>(VirtualAlloc(
        NULL, 2 * pages.page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
#else
    const long size = sysconf(_SC_PAGESIZE);
    pages.page = size > 0 ? static_cast<std::size_t>(size) : 4096;
    void* const mapped = mmap(NULL, 2 * pages.page, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANON, -1, 0);
    pages.start = mapped == MAP_FAILED ? NULL : static_cast<char*>(mapped);
#endif
    pages.guarded = pages.start != NULL;
    if (!pages.guarded) {
        static double buffer[64];
        pages.start = static_cast<char*>(static_cast<void*>(buffer));
        pages.page = sizeof buffer / 2;
    }
    return pages;
}

// Where operand SLOT, 0 or 1, lives.
inline void* operand_slot(std::size_t slot)
{
    const OperandPages& pages = operand_pages();
    return pages.start + slot * pages.page;
}

// Makes both operands read-only, or writable again.
inline void operands_read_only(bool read_only)
{
    OperandPages& pages = operand_pages();
    if (pages.guarded) {
#if defined(_WIN32)
        DWORD before = 0;
        VirtualProtect(pages.start, 2 * pages.page,
                       read_only ? PAGE_READONLY : PAGE_READWRITE, &before);
#else
        (void)mprotect(pages.start, 2 * pages.page,
                       read_only ? PROT_READ : PROT_READ | PROT_WRITE);
#endif
    }
    pages.read_only = read_only ? 1 : 0;
}

// Whether a fault at ADDRESS is a write into a read-only operand; a null
// ADDRESS means unknown, as on Windows, where any fault during the call
// counts.
inline bool wrote_operand(const void* address)
{
    const OperandPages& pages = operand_pages();
    if (pages.read_only == 0 || !pages.guarded) {
        return false;
    }
    const char* const at = static_cast<const char*>(address);
    return at == NULL ||
           (at >= pages.start && at < pages.start + 2 * pages.page);
}

// A copy of a value in an operand's slot, for a call that must not change
// it: between operands_read_only(true) and (false), a write into it stops
// the check.
template <class T> class Operand
{
public:
    Operand(std::size_t slot, const T& value)
        : _value(new (operand_slot(slot)) T(value))
    {
    }
    ~Operand()
    {
        operands_read_only(false);
        _value->~T();
    }

    T& operator*() const { return *_value; }

private:
    Operand(const Operand&);
    Operand& operator=(const Operand&);

    T* _value;
};

// Says where the check was stopped and why, then ends it: only what a signal
// handler may call.
inline void stop_check(const char* why, const char* hint)
{
    write_out("FAILED: ");
    write_out(check_case());
    write_out(why);
    write_out("\n  ");
    write_out(hint);
    write_out(" The README's \"Debug it\" shows how to stop at your code and "
              "step through it.\n");
    _exit(EXIT_FAILURE);
}

// Says what the signal NUMBER means for the code the check ran; WROTE, that
// it was a write into a read-only operand.
inline void stop_for(int number, bool wrote)
{
#if !defined(_WIN32)
    // A trap is SIGTRAP on some processors, SIGILL on others; a fault, SIGBUS
    // or SIGSEGV; SIGHUP and SIGQUIT, like SIGTERM, come from outside.
    number = number == SIGTRAP                       ? SIGILL
             : number == SIGBUS                      ? SIGSEGV
             : number == SIGHUP || number == SIGQUIT ? SIGTERM
                                                     : number;
#endif
    if (wrote) {
        stop_check(" wrote into an operand, which must be left as it was",
                   "The check makes both operands read-only for the call, so "
                   "any write into one stops it, through mutable, const_cast "
                   "or a pointer, even a write undone before the call "
                   "returns. Build the result in a variable of its own, such "
                   "as temp.");
    }
    if (number == SIGFPE) {
        stop_check(" stopped the check: a division by zero",
                   "Look at each / and % for a divisor that can be 0 there.");
    }
    if (number == SIGILL) {
        stop_check(" stopped the check: the code did something C++ leaves "
                   "undefined",
                   "The check is built to stop there: most often a function "
                   "that returns a value reached its end without a return, "
                   "an int grew past the largest int, or a number was "
                   "divided by 0. A debugger stops at that line.");
    }
    if (number == SIGABRT) {
        stop_check(" stopped the check: the library aborted it",
                   "That is often an exception that nothing caught, whose "
                   "message is above, or memory freed twice.");
    }
    if (number == SIGSEGV) {
        stop_check(" crashed the check: memory was used where no object is",
                   "That is often a reference or a pointer to a local that "
                   "has ended, an index past the end of an array, or a "
                   "function that calls itself without end.");
    }
    if (number == SIGINT || number == SIGTERM) {
        stop_check(" was interrupted: the check was stopped from outside",
                   "Run the check again to see it through.");
    }
#if !defined(_WIN32)
    if (number == SIGPROF) {
        stop_check(" ran for 5 seconds without finishing, and the check "
                   "stopped it",
                   "The code it runs probably never finishes: a loop whose "
                   "condition stays true.");
    }
    if (number == SIGPIPE) {
        stop_check(" stopped the check: its output went to a pipe that was "
                   "closed",
                   "Run the check with its output to the terminal.");
    }
#endif
    // Any other signal, by its number.
    static char why[48] = " stopped the check with the signal ";
    std::size_t end = std::strlen(why);
    char digits[4];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && count < sizeof digits);
    while (count > 0) {
        why[end++] = digits[--count];
    }
    why[end] = '\0';
    stop_check(why, "The code raised it, or something outside the check "
                    "sent it.");
}

#if defined(_WIN32)
extern "C" inline void check_signalled(int number)
{
    stop_for(number, number == SIGSEGV && wrote_operand(NULL));
}

// Windows has no timer signal: a thread of the check's own watches the
// processor time the check has used.
inline DWORD WINAPI watch_check(LPVOID /*unused*/)
{
    for (;;) {
        Sleep(100);
        FILETIME created, ended, kernel, user;
        GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
        // In units of 100 ns.
        const double used =
            (kernel.dwLowDateTime + user.dwLowDateTime +
             4294967296.0 * (kernel.dwHighDateTime + user.dwHighDateTime)) /
            1e7;
        if (used >= check_seconds) {
            stop_check(" ran for 5 seconds without finishing, and the check "
                       "stopped it",
                       "The code it runs probably never finishes: a loop "
                       "whose condition stays true.");
        }
    }
}
#else
extern "C" inline void check_signalled(int number, siginfo_t* info,
                                       void* /*context*/)
{
    const bool fault = number == SIGSEGV || number == SIGBUS;
    stop_for(number, fault && info != NULL && wrote_operand(info->si_addr));
}
#endif

inline void start_watch()
{
    // A check that cannot watch still checks: what these return is let go.
#if defined(_WIN32)
    const int numbers[] = {SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGABRT};
    for (std::size_t i = 0; i < sizeof numbers / sizeof numbers[0]; ++i) {
        (void)std::signal(numbers[i], check_signalled);
    }
    CreateThread(NULL, 0, watch_check, NULL, 0, NULL);
#else
    // A stack of its own, so that a crash of a stack that overflowed is
    // told too.
    static char stack[1 << 16];
    stack_t alternate = {};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    (void)sigaltstack(&alternate, NULL);
    struct sigaction action = {};
    action.sa_sigaction = check_signalled;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    (void)sigemptyset(&action.sa_mask);
    // Every signal that would end the check.
    const int numbers[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,
                           SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1, SIGSEGV,
                           SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGXCPU,
                           SIGXFSZ, SIGSYS,  SIGVTALRM, SIGPROF};
    for (std::size_t i = 0; i < sizeof numbers / sizeof numbers[0]; ++i) {
        (void)sigaction(numbers[i], &action, NULL);
    }
    struct itimerval limit = {};
    limit.it_value.tv_sec = check_seconds;
    (void)setitimer(ITIMER_PROF, &limit, NULL);
#endif
}

#endif
