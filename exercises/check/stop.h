// The stop, in words, of a case that never finishes, crashes, or writes
// into an operand made read-only.
#ifndef EXERCISES_CHECK_STOP_H
#define EXERCISES_CHECK_STOP_H

#include "system.h"

// The stop: a check whose case runs for this many seconds of processor time
// is stopped, since the code it tries then probably never finishes. Time
// spent waiting in a debugger is not counted.
const int check_seconds = 5;

// What code writes to standard output (1) or standard error (2) while the
// check runs goes to a file of each, FILE, apart from the check's own
// lines, so that nothing it writes can pass for them; what is not SHOWN yet
// comes before the check's next line, marked as the code's.
struct CodeOutput {
    int file;
    long shown;
};

// The case the check is in, for the message of a stop or a crash, and
// where the code's output is: plain arrays, since a signal handler may read
// nothing else. Where the system has shared pages, the check's watch reads
// them too, from a process of its own (watch_for_a_silent_end).
struct CheckState {
    char case_text[256];
    CodeOutput kept[2];
};

inline CheckState* initialised(CheckState* state)
{
    std::strcpy(state->case_text, "main.cpp, before main,");
    for (int i = 0; i < 2; ++i) {
        state->kept[i].file = -1;
        state->kept[i].shown = 0;
    }
    return state;
}

inline CheckState* made_state()
{
#if !defined(_WIN32)
    void* const shared = mmap(NULL, sizeof(CheckState), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANON, -1, 0);
    if (shared != MAP_FAILED) {
        return initialised(static_cast<CheckState*>(shared));
    }
#endif
    static CheckState own;
    return initialised(&own);
}

inline CheckState& check_state()
{
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static CheckState* const state = made_state();
    return *state;
}

inline char* check_case() { return check_state().case_text; }

inline CodeOutput& code_output(int descriptor)
{
    return check_state().kept[descriptor == 2 ? 1 : 0];
}

// The check's own standard output, kept apart while the code it tries
// writes into a capture; a plain int, since a signal handler reads it.
inline int& check_descriptor()
{
    static int descriptor = 1;
    return descriptor;
}

inline void write_bytes(int descriptor, const char* bytes, std::size_t size)
{
#if defined(_WIN32)
    _write(descriptor, bytes, static_cast<unsigned>(size));
#else
    const ssize_t written = write(descriptor, bytes, size);
    static_cast<void>(written);
#endif
}

inline void write_out(const char* text)
{
    write_bytes(check_descriptor(), text, std::strlen(text));
}

// Where FILE now ends, or, if AT is not -1, moves to AT.
inline long file_at(int file, long at)
{
#if defined(_WIN32)
    return _lseek(file, at == -1 ? 0 : at, at == -1 ? SEEK_END : SEEK_SET);
#else
    return static_cast<long>(
        lseek(file, at == -1 ? 0 : at, at == -1 ? SEEK_END : SEEK_SET));
#endif
}

// Shows what the code wrote to DESCRIPTOR and is not shown yet, each line
// indented under a line that says whose it is: only what a signal handler
// may call.
inline void show_code_output(int descriptor)
{
    CodeOutput& kept = code_output(descriptor);
    if (kept.file == -1) {
        return;
    }
    const long end = file_at(kept.file, -1);
    if (end <= kept.shown || file_at(kept.file, kept.shown) != kept.shown) {
        return;
    }
    write_out(descriptor == 2 ? "Your code wrote to standard error:\n"
                              : "Your code printed:\n");
    // The first lines only: code the check calls a thousand times may print
    // as often.
    const int most = 10;
    int lines = 0;
    bool line_start = true;
    char bytes[1024];
    for (long left = end - kept.shown; left > 0 && lines < most;) {
        const unsigned wanted = left < static_cast<long>(sizeof bytes)
                                    ? static_cast<unsigned>(left)
                                    : static_cast<unsigned>(sizeof bytes);
#if defined(_WIN32)
        const long count = _read(kept.file, bytes, wanted);
#else
        const long count = static_cast<long>(read(kept.file, bytes, wanted));
#endif
        if (count <= 0) {
            break;
        }
        left -= count;
        std::size_t from = 0;
        std::size_t i = 0;
        for (; i < static_cast<std::size_t>(count) && lines < most; ++i) {
            if (line_start) {
                write_out("    ");
                line_start = false;
            }
            if (bytes[i] == '\n') {
                write_bytes(check_descriptor(), bytes + from, i + 1 - from);
                from = i + 1;
                line_start = true;
                ++lines;
            }
        }
        write_bytes(check_descriptor(), bytes + from, i - from);
        if (lines == most &&
            (i < static_cast<std::size_t>(count) || left > 0)) {
            write_out("    and more\n");
        }
    }
    if (!line_start) {
        write_out("\n");
    }
    kept.shown = end;
}

// Whether the code wrote to DESCRIPTOR what is not shown yet.
inline bool code_output_unshown(int descriptor)
{
    const CodeOutput& kept = code_output(descriptor);
    return kept.file != -1 && file_at(kept.file, -1) > kept.shown;
}

// Shows what the code wrote that is not shown yet, standard error first:
// only what a signal handler may call.
inline void show_code_outputs()
{
    show_code_output(2);
    show_code_output(1);
}

// The end of a pipe to the check's watch, or -1: a byte in it says that the
// check ended in words of its own.
inline int& watch_pipe()
{
    static int descriptor = -1;
    return descriptor;
}

// Shows what the code wrote that is not shown yet, then ends the check with
// STATUS, telling its watch that it ended in words.
inline void end_check(int status)
{
    show_code_outputs();
    if (watch_pipe() != -1) {
        write_bytes(watch_pipe(), "e", 1);
    }
    _exit(status);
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
    show_code_outputs();
    write_out("FAILED: ");
    write_out(check_case());
    write_out(why);
    write_out("\n  ");
    write_out(hint);
    write_out(" The README's \"Debug it\" shows how to stop at your code and "
              "step through it.\n");
    end_check(EXIT_FAILURE);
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

#if defined(__linux__)
// Whether a debugger traces the check, as /proc/self/status says; where it
// cannot be read, as if one did. Only the system's calls: it runs before
// <iostream>'s streams are made.
inline bool traced()
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int status = open("/proc/self/status", O_RDONLY);
    if (status == -1) {
        return true;
    }
    char text[4096];
    const ssize_t size = read(status, text, sizeof text - 1);
    (void)close(status);
    text[size > 0 ? size : 0] = '\0';
    const char* const tracer = std::strstr(text, "TracerPid:");
    return tracer == NULL || std::strtol(tracer + 10, NULL, 10) != 0;
}
#endif

#if defined(__linux__)
// The check that the watch waits for; a plain pid, as its handler reads it.
inline pid_t& watched_check()
{
    static pid_t check = 0;
    return check;
}

extern "C" inline void pass_on(int number)
{
    (void)kill(watched_check(), number);
}
#endif

// Runs the rest of the check in a process of its own, which the first
// waits for: the watch, which ends with the check's status, but says so
// if the check ended without a word, as when the code it tries calls
// _Exit or quick_exit, which no handler of the check's sees, and then
// fails. Started before the exercise's code runs at all. There is none
// under a debugger, which is to stop in the check itself, nor but on Linux.
inline void watch_for_a_silent_end()
{
#if defined(__linux__)
    int ends[2];
    if (traced() || pipe(ends) != 0) {
        return;
    }
    (void)check_state();
    (void)std::fflush(stdout);
    const pid_t check = fork();
    if (check == -1) {
        (void)close(ends[0]);
        (void)close(ends[1]);
        return;
    }
    if (check != 0) {
        (void)close(ends[1]);
        // A stop from the terminal or from outside is the check's to tell:
        // the watch hands it on, and waits on.
        watched_check() = check;
        struct sigaction action = {};
        action.sa_handler = pass_on;
        (void)sigemptyset(&action.sa_mask);
        const int numbers[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
        for (std::size_t i = 0; i < sizeof numbers / sizeof numbers[0]; ++i) {
            (void)sigaction(numbers[i], &action, NULL);
        }
        (void)std::signal(SIGPIPE, SIG_IGN);
        char byte = 0;
        ssize_t got = 0;
        do {
            got = read(ends[0], &byte, 1);
        } while (got == -1 && errno == EINTR);
        int status = 0;
        while (waitpid(check, &status, 0) == -1 && errno == EINTR) {
        }
        if (got != 1) {
            show_code_outputs();
            write_out("FAILED: ");
            write_out(check_case());
            write_out(" ended the check early, before it was done, without a "
                      "word\n  The code called _Exit or quick_exit, which end "
                      "the program at once, or the check was killed from "
                      "outside: take that out, so that the function returns "
                      "to its caller.\n");
            _exit(EXIT_FAILURE);
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
    }
    (void)close(ends[0]);
    // The check ends with its watch, if something stops the watch first.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
    watch_pipe() = ends[1];
#endif
}

#endif
