// What every exercise's check needs: the text that code prints, a report of
// the cases that failed, each with what to change, a stop, in words, for
// code that never finishes, crashes or writes where it must not, the
// exercise's files read as the compiler reads them, and the files a learner
// leaves alone compared with the project's. C++98, as the programs.
#ifndef EXERCISES_CHECK_H
#define EXERCISES_CHECK_H

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <stdlib.h> // _exit
#include <windows.h>
#else
#include <dirent.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>
#endif

#if defined(_MSC_VER)
// MSVC has no sanitizer to stop at a function that ends without returning
// its value, so in the code included after this that does not compile.
#pragma warning(error : 4715)
#endif

// The bytes of the file at PATH; false if it cannot be read.
inline bool read_file(const std::string& path, std::string& bytes)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    bytes = text.str();
    return !file.bad();
}

// The descriptors of the system's own library, by one name on each system.
inline int copy_descriptor(int descriptor)
{
#if defined(_WIN32)
    return _dup(descriptor);
#else
    return dup(descriptor);
#endif
}

inline void put_descriptor(int from, int to)
{
#if defined(_WIN32)
    (void)_dup2(from, to);
#else
    (void)dup2(from, to);
#endif
}

inline void close_descriptor(int descriptor)
{
#if defined(_WIN32)
    (void)_close(descriptor);
#else
    (void)close(descriptor);
#endif
}

// Where the descriptor now is, from the start of its file, after it moves
// to the end, or to AT if AT is not -1.
inline long moved(int descriptor, long at)
{
#if defined(_WIN32)
    return _lseek(descriptor, at == -1 ? 0 : at,
                  at == -1 ? SEEK_END : SEEK_SET);
#else
    return static_cast<long>(
        lseek(descriptor, at == -1 ? 0 : at, at == -1 ? SEEK_END : SEEK_SET));
#endif
}

inline long read_descriptor(int descriptor, char* into, unsigned size)
{
#if defined(_WIN32)
    return _read(descriptor, into, size);
#else
    return static_cast<long>(read(descriptor, into, size));
#endif
}

// One file, made once, that every capture writes into, each after the last:
// a file for each would cost more than the code it captures.
inline int capture_file()
{
    static std::FILE* const file = std::tmpfile();
#if defined(_WIN32)
    static const int descriptor = file == NULL ? -1 : _fileno(file);
#else
    static const int descriptor = file == NULL ? -1 : fileno(file);
#endif
    return descriptor;
}

// Collects what is written to standard output while it lives, at the level
// of the file descriptor: std::cout, printf, puts and write(1, ...) alike.
class Captured
{
public:
    Captured() : _saved(-1), _from(0)
    {
        std::cout.flush();
        (void)std::fflush(stdout);
        if (capture_file() != -1) {
            _from = moved(capture_file(), -1);
            _saved = copy_descriptor(1);
            put_descriptor(capture_file(), 1);
        }
    }
    ~Captured() { stop(); }

    // Ends the capture, once; what was written stays to be read.
    void stop()
    {
        std::cout.flush();
        (void)std::fflush(stdout);
        if (_saved == -1) {
            return;
        }
        put_descriptor(_saved, 1);
        close_descriptor(_saved);
        _saved = -1;
        (void)moved(capture_file(), _from);
        char bytes[4096];
        long count = 0;
        while ((count = read_descriptor(capture_file(), bytes, sizeof bytes)) >
               0) {
            _text.append(bytes, static_cast<std::size_t>(count));
        }
    }

    std::string text()
    {
        stop();
        return _text;
    }

private:
    // Two captures of one stream would restore it out of turn.
    Captured(const Captured&);
    Captured& operator=(const Captured&);

    int _saved;
    long _from;
    std::string _text;
};

// What value.print() writes to std::cout, the stream it writes to: a
// capture of the stream alone, which costs no call of the system, as the
// checks ask for thousands.
template <class T> std::string printed(const T& value)
{
    std::ostringstream text;
    std::streambuf* const saved = std::cout.rdbuf(text.rdbuf());
    value.print();
    std::cout.rdbuf(saved);
    return text.str();
}

// text in quotes, with each byte that does not print spelled out: "17/12\n".
inline std::string quoted(const std::string& text)
{
    std::string spelled = "\"";
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            spelled += "\\n";
        } else if (c == '"' || c == '\\') {
            spelled += '\\';
            spelled += text[i];
        } else if (c < 0x20 || c >= 0x7f) {
            const std::string digits = "0123456789abcdef";
            spelled += "\\x";
            spelled += digits[c / 16];
            spelled += digits[c % 16];
        } else {
            spelled += text[i];
        }
    }
    return spelled + "\"";
}

inline std::string text_of(int num, int den)
{
    std::ostringstream text;
    text << num << '/' << den;
    return text.str();
}

// "a, b and c".
inline std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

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

// What the exercise's code writes before the check's main begins, from the
// initialiser of a variable: check.h comes before that code, so this capture
// starts first, and the Report ends it.
inline Captured& before_main()
{
    static Captured output;
    return output;
}
static Captured& before_main_started = before_main();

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

// Ends the check when the code it tries ends the process, by exit or by
// returning from a main of its own, before the check was done: no status
// the code chooses can pass for the check's.
extern "C" inline void check_ended_early()
{
    write_out("FAILED: ");
    write_out(check_case());
    write_out(" ended the check early, before it was done\n  The code called "
              "exit, or something that calls it: take that out, so that the "
              "function returns to its caller.\n");
    _exit(EXIT_FAILURE);
}

// Counts the cases; each that fails is told on standard output with what to
// do about it, and the last line says how the whole check went. A case that
// never finishes or crashes is told with the name it was given by doing().
//
// A check of steps runs them in order, each begun by step(): it tells each
// step done, and the first that is not as next, with its instruction from
// the exercise's README, the paragraph after its "## Step N: title"; the
// steps after it wait.
class Report
{
public:
    // The report of EXERCISE, whose check is CHECK (its __FILE__), beside
    // the README that holds its steps.
    explicit Report(const char* exercise, const std::string& check = "")
        : _exercise(exercise), _cases(0), _failures(0), _steps(0), _step(0),
          _step_failures(0), _next(0)
    {
        (void)before_main_started.text();
        std::cout.flush();
        check_descriptor() = copy_descriptor(1);
        (void)std::atexit(check_ended_early);
        start_watch();
        const std::string::size_type slash = check.find_last_of("/\\");
        _readme =
            (slash == std::string::npos ? "" : check.substr(0, slash + 1)) +
            "README.md";
    }

    // Names the case about to run, as in "0/0 + 1/2".
    // A step of this report, though it needs none of its fields.
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    void doing(const std::string& what)
    {
        char* text = check_case();
        const std::size_t size = 255;
        std::strncpy(text, what.c_str(), size);
        text[size] = '\0';
    }

    // Ends the step before, and begins step NUMBER of STEPS if every step
    // before it is done; false if one is not, and its checks wait.
    bool step(int number, int steps)
    {
        end_step();
        _steps = steps;
        if (_next != 0) {
            return false;
        }
        _step = number;
        _step_failures = _failures;
        return true;
    }

    void check(bool passed, const std::string& what, const std::string& hint)
    {
        ++_cases;
        if (!passed) {
            if (_step != 0 && _failures == _step_failures) {
                _next = _step;
                std::cout << "Step " << _step << " of " << _steps
                          << " is next: " << step_title(_step) << "\n"
                          << step_instruction(_step);
            }
            ++_failures;
            std::cout << "FAILED: " << what << "\n  " << hint << std::endl;
        }
    }

    bool failed() const { return _failures != 0; }
    int failures() const { return _failures; }

    // Says how the check went, and ends it with its status, before any
    // handler or destructor of the code it tried can run.
    int status()
    {
        end_step();
        std::cout << _exercise << ": ";
        if (_steps != 0) {
            const int done = _next == 0 ? _steps : _next - 1;
            if (done == _steps) {
                std::cout << "all " << _steps << " steps done, ";
            } else {
                std::cout << done << " of " << _steps << " steps done, step "
                          << _next << " next, ";
            }
        }
        if (_failures != 0) {
            std::cout << _failures << " of " << _cases << " checks failed"
                      << std::endl;
            _exit(EXIT_FAILURE);
        }
        std::cout << "all " << _cases << " checks passed" << std::endl;
        _exit(0);
    }

private:
    void end_step()
    {
        if (_step != 0 && _failures == _step_failures) {
            std::cout << "Step " << _step << " of " << _steps
                      << " is done: " << step_title(_step) << std::endl;
        }
        _step = 0;
    }

    // The lines of the README's section "## Step NUMBER: title", its title
    // first; none if the README cannot be read.
    std::vector<std::string> step_lines(int number) const
    {
        std::string bytes;
        std::vector<std::string> lines;
        if (!read_file(_readme, bytes)) {
            return lines;
        }
        std::ostringstream heading;
        heading << "## Step " << number << ": ";
        std::istringstream text(bytes);
        std::string line;
        bool within = false;
        while (std::getline(text, line)) {
            if (!line.empty() && line[line.size() - 1] == '\r') {
                line.erase(line.size() - 1);
            }
            if (line.compare(0, 3, "## ") == 0) {
                within =
                    line.compare(0, heading.str().size(), heading.str()) == 0;
                if (within) {
                    line = line.substr(heading.str().size());
                }
            }
            if (within) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::string step_title(int number) const
    {
        const std::vector<std::string> lines = step_lines(number);
        return lines.empty() ? "the README's \"## Step\" says what it asks"
                             : lines[0];
    }

    // The step's first paragraph, each line indented.
    std::string step_instruction(int number) const
    {
        const std::vector<std::string> lines = step_lines(number);
        std::string paragraph;
        std::size_t i = 1;
        while (i < lines.size() && lines[i].empty()) {
            ++i;
        }
        for (; i < lines.size() && !lines[i].empty(); ++i) {
            paragraph += "  " + lines[i] + "\n";
        }
        return paragraph;
    }

    const char* _exercise;
    std::string _readme;
    int _cases;
    int _failures;
    int _steps;
    int _step;
    int _step_failures;
    int _next;
};

// Line NUMBER of TEXT, counted from 1, with its end if it has one; "" past
// the last.
inline std::string nth_line(const std::string& text, std::size_t number)
{
    std::size_t start = 0;
    for (std::size_t n = 1; n < number && start != std::string::npos; ++n) {
        start = text.find('\n', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos || start >= text.size()) {
        return "";
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? end : end - start + 1);
}

// Where PRINTED first differs from EXPECTED, line by line, each line shown
// alone, so that a long text is not one line of escapes.
inline std::string first_difference(const std::string& printed,
                                    const std::string& expected)
{
    std::size_t number = 1;
    while (nth_line(printed, number) == nth_line(expected, number)) {
        ++number;
    }
    std::ostringstream said;
    said << "main printed other text than the README's expected output, "
            "from its line "
         << number << ":\n  it printed   "
         << (nth_line(printed, number).empty()
                 ? "nothing more"
                 : quoted(nth_line(printed, number)))
         << "\n  where it says "
         << (nth_line(expected, number).empty()
                 ? "nothing more"
                 : quoted(nth_line(expected, number)));
    return said.str();
}

// Runs the exercise's own main, renamed, and checks every byte it prints.
inline void check_output(Report& report, int (*program)(),
                         const std::string& expected)
{
    report.doing("main");
    std::string text;
    int status = 0;
    {
        Captured out;
        status = program();
        text = out.text();
    }
    if (text != expected) {
        report.check(false, first_difference(text, expected),
                     "Make main print exactly the expected output in the "
                     "exercise's README.");
    } else {
        report.check(status == 0, "main printed the right text but failed",
                     "Make main return 0 once it has printed.");
    }
}

// For a trait's test: a yes is one char, a no two.
typedef char Yes;
struct No {
    char two[2];
};

// A value of type T, for a trait's unevaluated expressions only.
template <class T> T make();

inline unsigned long rotated(unsigned long word, unsigned bits)
{
    return ((word >> bits) | (word << (32 - bits))) & 0xffffffffUL;
}

// The SHA-256 of BYTES, in hexadecimal, as sha256sum writes it.
inline std::string sha256(const std::string& bytes)
{
    static const unsigned long rounds[64] = {
        0x428a2f98UL, 0x71374491UL, 0xb5c0fbcfUL, 0xe9b5dba5UL, 0x3956c25bUL,
        0x59f111f1UL, 0x923f82a4UL, 0xab1c5ed5UL, 0xd807aa98UL, 0x12835b01UL,
        0x243185beUL, 0x550c7dc3UL, 0x72be5d74UL, 0x80deb1feUL, 0x9bdc06a7UL,
        0xc19bf174UL, 0xe49b69c1UL, 0xefbe4786UL, 0x0fc19dc6UL, 0x240ca1ccUL,
        0x2de92c6fUL, 0x4a7484aaUL, 0x5cb0a9dcUL, 0x76f988daUL, 0x983e5152UL,
        0xa831c66dUL, 0xb00327c8UL, 0xbf597fc7UL, 0xc6e00bf3UL, 0xd5a79147UL,
        0x06ca6351UL, 0x14292967UL, 0x27b70a85UL, 0x2e1b2138UL, 0x4d2c6dfcUL,
        0x53380d13UL, 0x650a7354UL, 0x766a0abbUL, 0x81c2c92eUL, 0x92722c85UL,
        0xa2bfe8a1UL, 0xa81a664bUL, 0xc24b8b70UL, 0xc76c51a3UL, 0xd192e819UL,
        0xd6990624UL, 0xf40e3585UL, 0x106aa070UL, 0x19a4c116UL, 0x1e376c08UL,
        0x2748774cUL, 0x34b0bcb5UL, 0x391c0cb3UL, 0x4ed8aa4aUL, 0x5b9cca4fUL,
        0x682e6ff3UL, 0x748f82eeUL, 0x78a5636fUL, 0x84c87814UL, 0x8cc70208UL,
        0x90befffaUL, 0xa4506cebUL, 0xbef9a3f7UL, 0xc67178f2UL};
    unsigned long state[8] = {0x6a09e667UL, 0xbb67ae85UL, 0x3c6ef372UL,
                              0xa54ff53aUL, 0x510e527fUL, 0x9b05688cUL,
                              0x1f83d9abUL, 0x5be0cd19UL};
    const unsigned long mask = 0xffffffffUL;
    // The bytes, a 1 bit, zeros, then their length in bits in 8 bytes.
    std::string data = bytes;
    data += static_cast<char>(0x80);
    while (data.size() % 64 != 56) {
        data += '\0';
    }
    const unsigned long length[2] = {
        static_cast<unsigned long>(bytes.size() >> 29) & mask,
        static_cast<unsigned long>(bytes.size() << 3) & mask};
    for (std::size_t half = 0; half < 2; ++half) {
        for (unsigned shift = 32; shift > 0; shift -= 8) {
            data += static_cast<char>((length[half] >> (shift - 8)) & 0xffUL);
        }
    }
    for (std::size_t block = 0; block < data.size(); block += 64) {
        unsigned long words[64];
        for (std::size_t i = 0; i < 16; ++i) {
            words[i] = 0;
            for (std::size_t b = 0; b < 4; ++b) {
                words[i] = (words[i] << 8) |
                           static_cast<unsigned char>(data[block + 4 * i + b]);
            }
        }
        for (std::size_t i = 16; i < 64; ++i) {
            const unsigned long low = rotated(words[i - 15], 7) ^
                                      rotated(words[i - 15], 18) ^
                                      (words[i - 15] >> 3);
            const unsigned long high = rotated(words[i - 2], 17) ^
                                       rotated(words[i - 2], 19) ^
                                       (words[i - 2] >> 10);
            words[i] = (words[i - 16] + low + words[i - 7] + high) & mask;
        }
        unsigned long v[8];
        for (std::size_t i = 0; i < 8; ++i) {
            v[i] = state[i];
        }
        for (std::size_t i = 0; i < 64; ++i) {
            const unsigned long sum1 =
                rotated(v[4], 6) ^ rotated(v[4], 11) ^ rotated(v[4], 25);
            const unsigned long choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const unsigned long first =
                (v[7] + sum1 + choice + rounds[i] + words[i]) & mask;
            const unsigned long sum0 =
                rotated(v[0], 2) ^ rotated(v[0], 13) ^ rotated(v[0], 22);
            const unsigned long majority =
                (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            for (std::size_t j = 7; j > 0; --j) {
                v[j] = v[j - 1];
            }
            v[4] = (v[4] + first) & mask;
            v[0] = (first + sum0 + majority) & mask;
        }
        for (std::size_t i = 0; i < 8; ++i) {
            state[i] = (state[i] + v[i]) & mask;
        }
    }
    const char* const digits = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < 8; ++i) {
        for (unsigned shift = 32; shift > 0; shift -= 4) {
            hex += digits[(state[i] >> (shift - 4)) & 0xfUL];
        }
    }
    return hex;
}

// The byte of TEXT at I, or '\0' past its end.
inline char char_at(const std::string& text, std::size_t i)
{
    return i < text.size() ? text[i] : '\0';
}

// One piece of code: a name, a number, a literal, or a punctuator such as
// "::" or "(", spelt as the compiler takes it (a digraph or an alternative
// token as what it stands for), with the line it starts on.
// Always made whole, as an aggregate.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct Token {
    std::string text;
    int line;
};

// The first place at or after FROM where the tokens of CODE, separated by
// spaces, follow one another in TOKENS; TOKENS.size() if none.
inline std::size_t find_code(const std::vector<Token>& tokens,
                             const std::string& code, std::size_t from = 0)
{
    std::vector<std::string> wanted;
    std::istringstream words(code);
    std::string word;
    while (!(words >> word).fail()) {
        wanted.push_back(word);
    }
    for (std::size_t i = from; i + wanted.size() <= tokens.size(); ++i) {
        std::size_t matched = 0;
        while (matched < wanted.size() &&
               tokens[i + matched].text == wanted[matched]) {
            ++matched;
        }
        if (matched == wanted.size()) {
            return i;
        }
    }
    return tokens.size();
}

// A file of the exercise, as the compiler reads it: each backslash that ends
// a line joins it to the next, each comment is a space, and each line for
// the preprocessor is kept apart from the code, its tokens joined by
// spaces, as "# include <cstdlib>". What the check does not read as the
// compiler might (a trigraph, _Pragma) is kept apart too, to be refused.
class Source
{
public:
    explicit Source(const std::string& path) : _path(path), _lines(0)
    {
        _read = read_file(path, _bytes);
        if (_read) {
            split();
        }
    }

    // Whether it could be read; a check reports it if not.
    bool read(Report& report) const
    {
        report.check(_read, "the check could not read " + _path,
                     "Run the check from the project's root, as the README's "
                     "command does.");
        return _read;
    }

    const std::string& path() const { return _path; }

    // The file's name alone, as in "main.cpp".
    std::string name() const
    {
        const std::string::size_type slash = _path.find_last_of("/\\");
        return _path.substr(slash == std::string::npos ? 0 : slash + 1);
    }

    const std::vector<Token>& tokens() const { return _tokens; }
    const std::vector<Token>& directives() const { return _directives; }
    const std::vector<Token>& unread() const { return _unread; }

    bool commented(int line) const { return has(_comment_lines, line); }

    // Whether LINE holds no code, no line for the preprocessor and no
    // comment.
    bool blank(int line) const
    {
        return !has(_code_lines, line) && !commented(line);
    }

    // Whether LINE holds a comment and nothing else.
    bool comment_only(int line) const
    {
        return commented(line) && !has(_code_lines, line);
    }

    int lines() const { return _lines; }

    // LINE as it is written, without the spaces around it.
    std::string line_text(int line) const
    {
        std::string::size_type start = 0;
        for (int n = 1; n < line && start != std::string::npos; ++n) {
            start = _bytes.find('\n', start);
            start = start == std::string::npos ? start : start + 1;
        }
        if (start == std::string::npos) {
            return "";
        }
        std::string::size_type end = _bytes.find('\n', start);
        end = end == std::string::npos ? _bytes.size() : end;
        std::string text = _bytes.substr(start, end - start);
        const std::string::size_type first = text.find_first_not_of(" \t\r");
        const std::string::size_type last = text.find_last_not_of(" \t\r");
        return first == std::string::npos
                   ? ""
                   : text.substr(first, last - first + 1);
    }

    // The first place at or after FROM where the tokens of CODE, separated
    // by spaces, follow one another; tokens().size() if none.
    std::size_t find(const std::string& code, std::size_t from = 0) const
    {
        return find_code(_tokens, code, from);
    }

    bool has(const std::string& code) const
    {
        return find(code) != _tokens.size();
    }

    // The token that closes the bracket at OPEN, "(", "[" or "{";
    // tokens().size() if none does.
    std::size_t closing(std::size_t open) const
    {
        const std::string& opener = _tokens[open].text;
        const std::string closer = opener == "("   ? ")"
                                   : opener == "[" ? "]"
                                                   : "}";
        int depth = 0;
        for (std::size_t i = open; i < _tokens.size(); ++i) {
            depth += _tokens[i].text == opener ? 1 : 0;
            depth -= _tokens[i].text == closer ? 1 : 0;
            if (depth == 0) {
                return i;
            }
        }
        return _tokens.size();
    }

    // The braces of the first definition that the tokens of HEAD begin, a
    // function's or a class's: false if there is none.
    bool braces(const std::string& head, std::size_t& open,
                std::size_t& close) const
    {
        for (std::size_t i = find(head); i < _tokens.size();
             i = find(head, i + 1)) {
            std::size_t end = i;
            while (end < _tokens.size() && _tokens[end].text != "{" &&
                   _tokens[end].text != ";") {
                end += _tokens[end].text == "(" ? closing(end) - end + 1 : 1;
            }
            if (end < _tokens.size() && _tokens[end].text == "{") {
                open = end;
                close = closing(end);
                return close < _tokens.size();
            }
        }
        return false;
    }

    // "main.cpp, line 12".
    std::string at(std::size_t token) const
    {
        return at_line(_tokens[token].line);
    }

    std::string at_line(int line) const
    {
        std::ostringstream text;
        text << name() << ", line " << line;
        return text.str();
    }

private:
    static bool has(const std::vector<int>& lines, int line)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) {
                return true;
            }
        }
        return false;
    }

    static bool is_word(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '_' || c == '$' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    // What a digraph or an alternative token stands for.
    static std::string primary(const std::string& spelling)
    {
        static const char* const alternatives[][2] = {
            {"<:", "["},      {":>", "]"},      {"<%", "{"},     {"%>", "}"},
            {"%:", "#"},      {"%:%:", "##"},   {"and", "&&"},   {"or", "||"},
            {"and_eq", "&="}, {"bitand", "&"},  {"bitor", "|"},  {"compl", "~"},
            {"not", "!"},     {"not_eq", "!="}, {"or_eq", "|="}, {"xor", "^"},
            {"xor_eq", "^="}};
        for (std::size_t i = 0;
             i < sizeof alternatives / sizeof alternatives[0]; ++i) {
            if (spelling == alternatives[i][0]) {
                return alternatives[i][1];
            }
        }
        return spelling;
    }

    // Where the literal that opens at START, at its quote, ends.
    static std::size_t literal_end(const std::string& text, std::size_t start)
    {
        const char quote = text[start];
        std::size_t end = start + 1;
        while (end < text.size() && text[end] != quote && text[end] != '\n') {
            end += text[end] == '\\' ? 2U : 1U;
        }
        return end < text.size() && text[end] == quote ? end + 1 : end;
    }

    // Where the raw string that opens at START, at its quote, ends; START
    // if it is none.
    static std::size_t raw_end(const std::string& text, std::size_t start)
    {
        const std::size_t open = text.find('(', start);
        if (open == std::string::npos || open - start > 17 ||
            text.find_first_of(" )\\\t\n", start + 1) < open) {
            return start;
        }
        const std::string close =
            ")" + text.substr(start + 1, open - start - 1) + "\"";
        const std::size_t end = text.find(close, open);
        return end == std::string::npos ? text.size() : end + close.size();
    }

    // Where the token that starts at START ends.
    static std::size_t token_end(const std::string& text, std::size_t start)
    {
        const char c = text[start];
        const char next = char_at(text, start + 1);
        if (c == '"' || c == '\'') {
            return literal_end(text, start);
        }
        if ((c >= '0' && c <= '9') ||
            (c == '.' && next >= '0' && next <= '9')) {
            std::size_t end = start + 1;
            for (;;) {
                const char d = char_at(text, end);
                const bool sign = (d == '+' || d == '-') &&
                                  std::strchr("eEpP", text[end - 1]) != NULL;
                if (sign || is_word(d) || d == '.') {
                    ++end;
                } else if (__cplusplus >= 201402L && d == '\'' &&
                           is_word(char_at(text, end + 1))) {
                    end += 2;
                } else {
                    return end;
                }
            }
        }
        if (is_word(c) || (c == '\\' && (next == 'u' || next == 'U'))) {
            std::size_t end = start;
            while (end < text.size() &&
                   (is_word(text[end]) ||
                    (text[end] == '\\' && (char_at(text, end + 1) == 'u' ||
                                           char_at(text, end + 1) == 'U')))) {
                end += text[end] == '\\' ? 2U : 1U;
            }
            const std::string word = text.substr(start, end - start);
            const char after = char_at(text, end);
            const bool modern = __cplusplus >= 201103L;
            if ((after == '"' || after == '\'') &&
                (word == "L" ||
                 (modern && (word == "u" || word == "U" || word == "u8")))) {
                return literal_end(text, end);
            }
            if (after == '"' && modern &&
                (word == "R" || word == "LR" || word == "uR" || word == "UR" ||
                 word == "u8R")) {
                const std::size_t raw = raw_end(text, end);
                return raw == end ? end : raw;
            }
            return end;
        }
        static const char* const punctuators[] = {
            "%:%:", "...", "<<=", ">>=", "->*", "::", "->", ".*",
            "++",   "--",  "<<",  ">>",  "<=",  ">=", "==", "!=",
            "&&",   "||",  "+=",  "-=",  "*=",  "/=", "%=", "&=",
            "|=",   "^=",  "##",  "<:",  ":>",  "<%", "%>", "%:"};
        for (std::size_t i = 0; i < sizeof punctuators / sizeof punctuators[0];
             ++i) {
            const std::size_t size = std::strlen(punctuators[i]);
            if (text.compare(start, size, punctuators[i]) == 0) {
                // Since C++11, <:: is < and :: unless a : or > follows.
                if (__cplusplus >= 201103L && size == 2 &&
                    text.compare(start, 3, "<::") == 0 &&
                    std::strchr(":>", char_at(text, start + 3)) == NULL) {
                    return start + 1;
                }
                return start + size;
            }
        }
        return start + 1;
    }

    static void mark(std::vector<int>& lines, int from, int to)
    {
        for (int line = from; line <= to; ++line) {
            if (!has(lines, line)) {
                lines.push_back(line);
            }
        }
    }

    // Joins the lines that end in a backslash, notes each trigraph, then
    // splits the text into tokens.
    void split()
    {
        std::string text;
        std::vector<int> line_of;
        int line = 1;
        for (std::size_t i = 0; i < _bytes.size(); ++i) {
            const char c = _bytes[i];
            if (c == '\\') {
                const std::size_t end =
                    _bytes.find_first_not_of(" \t\r", i + 1);
                if (end != std::string::npos && _bytes[end] == '\n') {
                    i = end;
                    ++line;
                    continue;
                }
            }
            if (c == '?' && char_at(_bytes, i + 1) == '?' &&
                char_at(_bytes, i + 2) != '\0' &&
                std::strchr("=/'()!<>-", _bytes[i + 2]) != NULL) {
                Token trigraph = {"trigraph ??" + _bytes.substr(i + 2, 1),
                                  line};
                _unread.push_back(trigraph);
            }
            text += c;
            line_of.push_back(line);
            line += c == '\n' ? 1 : 0;
        }
        _lines = line;
        line_of.push_back(line);
        tokenize(text, line_of);
    }

    void tokenize(const std::string& text, const std::vector<int>& line_of)
    {
        bool line_start = true;
        bool directive = false;
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            const char next = char_at(text, i + 1);
            if (c == '\n') {
                directive = false;
                line_start = true;
                ++i;
            } else if (std::strchr(" \t\v\f\r", c) != NULL) {
                ++i;
            } else if (c == '/' && (next == '/' || next == '*')) {
                std::size_t end =
                    next == '/' ? text.find('\n', i) : text.find("*/", i + 2);
                end = end == std::string::npos ? text.size()
                      : next == '/'            ? end
                                               : end + 2;
                mark(_comment_lines, line_of[i], line_of[end - 1]);
                i = end;
            } else {
                std::size_t end = token_end(text, i);
                Token token = {primary(text.substr(i, end - i)), line_of[i]};
                if (directive && _directives.back().text == "# include" &&
                    c == '<') {
                    end = text.find_first_of(">\n", i);
                    end = end == std::string::npos || text[end] == '\n'
                              ? end
                              : end + 1;
                    end = end == std::string::npos ? text.size() : end;
                    token.text = text.substr(i, end - i);
                }
                mark(_code_lines, line_of[i], line_of[end - 1]);
                if (line_start && token.text == "#") {
                    directive = true;
                    _directives.push_back(token);
                } else if (directive) {
                    _directives.back().text += " " + token.text;
                } else {
                    if (token.text == "_Pragma" || token.text == "__pragma") {
                        _unread.push_back(token);
                    }
                    _tokens.push_back(token);
                }
                line_start = false;
                i = end;
            }
        }
    }

    std::string _path;
    std::string _bytes;
    bool _read;
    int _lines;
    std::vector<Token> _tokens;
    std::vector<Token> _directives;
    std::vector<Token> _unread;
    std::vector<int> _comment_lines;
    std::vector<int> _code_lines;
};

// The tokens of FILE's main, its braces included; none if it has no main.
inline std::vector<Token> main_of(const Source& file)
{
    std::size_t open = 0;
    std::size_t close = 0;
    std::vector<Token> body;
    if (file.braces("int main (", open, close)) {
        body.assign(file.tokens().begin() + static_cast<std::ptrdiff_t>(open),
                    file.tokens().begin() +
                        static_cast<std::ptrdiff_t>(close + 1));
    }
    return body;
}

// Checks that MINE, tokens of FILE's main, are THEIRS, the solution's, text
// for text; if not, names the line of the first that differs, where main is
// not as AS says, and what to do, HINT.
inline void check_main(Report& report, const Source& file,
                       const std::vector<Token>& mine,
                       const std::vector<Token>& theirs, const std::string& as,
                       const std::string& hint)
{
    std::size_t same = 0;
    while (same < mine.size() && same < theirs.size() &&
           mine[same].text == theirs[same].text) {
        ++same;
    }
    const std::size_t at = same < mine.size() ? same : mine.size() - 1;
    report.check(same == mine.size() && same == theirs.size(),
                 (mine.empty() ? file.name() + " has no main"
                               : file.at_line(mine[at].line)) +
                     ": main is not as " + as,
                 hint);
}

// The data members of the class whose braces are at OPEN and CLOSE in FILE,
// each as its type and name, as in "int _num", with whether it is public.
struct Member {
    std::string text;
    int line;
    bool is_public;
};

inline std::vector<Member> data_members(const Source& file, std::size_t open,
                                        std::size_t close, bool public_first)
{
    const std::vector<Token>& tokens = file.tokens();
    std::vector<Member> members;
    bool is_public = public_first;
    std::size_t start = open + 1;
    bool function = false;
    for (std::size_t i = open + 1; i < close; ++i) {
        const std::string& text = tokens[i].text;
        if (i == start && i + 1 < close && tokens[i + 1].text == ":" &&
            (text == "public" || text == "private" || text == "protected")) {
            is_public = text == "public";
            start = i + 2;
            ++i;
            continue;
        }
        if (text == "(" || text == "[") {
            function = function || text == "(";
            i = file.closing(i);
            continue;
        }
        if (text == "{") {
            i = file.closing(i);
            if (!function) {
                continue;
            }
        } else if (text != ";") {
            continue;
        }
        // One declaration, from start to i.
        const std::string& first = tokens[start].text;
        const bool data = !function && i > start && first != "friend" &&
                          first != "typedef" && first != "using" &&
                          first != "static" && first != "enum" &&
                          first != "class" && first != "struct" &&
                          first != "union" && first != "template";
        if (data) {
            // Each declarator, between commas: its name is the last word
            // before any =, [ or : that follows it.
            std::string type;
            std::size_t piece = start;
            for (std::size_t j = start; j <= i; ++j) {
                if (j < i && tokens[j].text != ",") {
                    continue;
                }
                std::size_t name = piece;
                for (std::size_t k = piece; k < j; ++k) {
                    const std::string& word = tokens[k].text;
                    if (word == "=" || word == "[" || word == ":") {
                        break;
                    }
                    name = k;
                }
                std::string before;
                for (std::size_t k = piece; k < name; ++k) {
                    before += tokens[k].text + " ";
                }
                type = piece == start ? before : type;
                std::string rest;
                for (std::size_t k = name; k < j; ++k) {
                    rest += (k == name ? "" : " ") + tokens[k].text;
                }
                Member member = {(piece == start ? "" : type) + before + rest,
                                 tokens[name].line, is_public};
                members.push_back(member);
                piece = j + 1;
            }
        }
        start = i + 1;
        function = false;
    }
    return members;
}

// Where the class NAME is defined in FILE, written class or struct: its
// braces, and whether it was written struct, whose members are public until
// it says otherwise. False if FILE does not define it.
inline bool class_braces(const Source& file, const std::string& name,
                         std::size_t& open, std::size_t& close, bool& is_struct)
{
    const char* const keys[] = {"class", "struct"};
    for (std::size_t k = 0; k < 2; ++k) {
        if (file.braces(std::string(keys[k]) + " " + name, open, close)) {
            is_struct = k == 1;
            return true;
        }
    }
    return false;
}

// The data members of the class NAME in FILE; none if FILE does not define
// it.
inline std::vector<Member> members_of(const Source& file,
                                      const std::string& name)
{
    std::size_t open = 0;
    std::size_t close = 0;
    bool is_struct = false;
    if (!class_braces(file, name, open, close, is_struct)) {
        return std::vector<Member>();
    }
    return data_members(file, open, close, is_struct);
}

// Checks that FILE's Ratio keeps exactly the two fields it had, and takes no
// more memory than they do: SIZE is sizeof(Ratio). True if it does, so that
// a check may read them.
inline bool check_fields(Report& report, const Source& file, std::size_t size)
{
    const std::vector<Member> members = members_of(file, "Ratio");
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < members.size(); ++i) {
        fields.push_back(members[i].text);
    }
    const bool two = fields.size() == 2 && fields[0] == "int _num" &&
                     fields[1] == "int _den";
    report.check(two,
                 "Ratio's fields are " +
                     (fields.empty() ? std::string("none") : listed(fields)) +
                     ", not the two it had, int _num and int _den",
                 "Keep exactly those two: a field more, a counter say, is "
                 "something a sum could change, and the check reads a Ratio's "
                 "numbers from its fields.");
    std::ostringstream bytes;
    bytes << "a Ratio takes " << size << " bytes, more than its two ints";
    report.check(!two || size == 2 * sizeof(int), bytes.str(),
                 "A virtual function or a base class adds to it: keep Ratio a "
                 "plain class of two ints.");
    return two && size == 2 * sizeof(int);
}

// An exercise's files: the learner's, in the folder the check is told, and
// the solution's, beside the check, which the check compares them with; and
// the records of the project's own files, exercises/starts.sha256 (the
// starting points) and exercises/kept.sha256 (check.h, each check and each
// solution), that say whether a file is as the project gives it.
class Exercise
{
public:
    // The exercise NAME, checked by the file CHECK (its __FILE__), on the
    // files of the folder that holds MAIN (EXERCISE_MAIN, relative to
    // CHECK's folder).
    Exercise(Report& report, const std::string& name, const std::string& check,
             const std::string& main)
        : _report(report), _name(name)
    {
        const std::string::size_type slash = check.find_last_of("/\\");
        _check_folder =
            slash == std::string::npos ? "" : check.substr(0, slash + 1);
        _check_name = check.substr(_check_folder.size());
        const std::string::size_type main_slash = main.find_last_of("/\\");
        _within = main_slash == std::string::npos
                      ? ""
                      : main.substr(0, main_slash + 1);
        _folder = _check_folder + _within;
        _records_read =
            noted("starts.sha256", _starts) && noted("kept.sha256", _kept);
    }

    // The learner's file NAME, and the solution's.
    Source file(const std::string& name) const
    {
        return Source(_folder + name);
    }
    Source solution(const std::string& name) const
    {
        return Source(_check_folder + "solution/" + name);
    }

    // The file NAME of this exercise as the project names it, from its
    // root: "exercises/ratiofree/main.cpp".
    std::string project_path(const std::string& name) const
    {
        return "exercises/" + _name + "/" + name;
    }

    // Checks that the project's own files are as it gives them (check.h,
    // this check, the solution's files), and that the starting point's
    // files named in LEFT_ALONE are as it has them, saying WHY for those:
    // what the task changes instead.
    void kept(const std::vector<std::string>& left_alone,
              const std::string& why)
    {
        _report.doing("the files");
        _report.check(_records_read,
                      "the check could not read exercises/starts.sha256 and "
                      "exercises/kept.sha256, the records of the project's "
                      "files",
                      "Run the check from the project's root, as the README's "
                      "command does; if they are gone, put them back: git "
                      "checkout -- exercises/starts.sha256 "
                      "exercises/kept.sha256");
        if (!_records_read) {
            return;
        }
        for (std::size_t i = 0; i < _kept.size(); i += 2) {
            const std::string& path = _kept[i + 1];
            const std::string mine = "exercises/" + _name + "/";
            std::string local;
            if (path == "exercises/check.h") {
                local = _check_folder + "../check.h";
            } else if (path == mine + _check_name) {
                local = _check_folder + _check_name;
            } else if (path.compare(0, mine.size() + 9, mine + "solution/") ==
                           0 ||
                       path.compare(0, mine.size() + 6, mine + "steps/") == 0) {
                local = _check_folder + path.substr(mine.size());
            } else {
                continue;
            }
            same(local, _kept[i], path, " is not as the project gives it",
                 "The check judges your answer against the project's own "
                 "files, as they are.");
        }
        for (std::size_t n = 0; n < left_alone.size(); ++n) {
            const std::string path = project_path(left_alone[n]);
            for (std::size_t i = 0; i < _starts.size(); i += 2) {
                if (_starts[i + 1] == path) {
                    same(_folder + left_alone[n], _starts[i], path,
                         " is not as the starting point has it, and the task "
                         "leaves it alone",
                         why);
                }
            }
        }
    }

    // Refuses each source file in the exercise's folder that the starting
    // point does not have: neither route compiles it, and no file may
    // include it. TASK names the files to write in instead.
    void nothing_added(const std::string& task)
    {
        const std::vector<std::string> names = files_in(_folder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const std::string::size_type dot = name.find_last_of('.');
            const std::string extension =
                dot == std::string::npos ? "" : name.substr(dot);
            const char* const sources[] = {
                ".c",   ".cc",  ".cpp", ".cxx", ".c++", ".C",   ".h",   ".hh",
                ".hpp", ".hxx", ".h++", ".H",   ".inl", ".ipp", ".tpp", ".inc"};
            bool source = false;
            for (std::size_t s = 0; s < sizeof sources / sizeof sources[0];
                 ++s) {
                source = source || extension == sources[s];
            }
            bool started = name == _check_name;
            for (std::size_t s = 0; s < _starts.size(); s += 2) {
                started = started || _starts[s + 1] == project_path(name);
            }
            _report.check(!source || name[0] == '.' || started,
                          project_path(_within + name) +
                              " is a file of your own, which the starting "
                              "point does not have",
                          "The check compiles the starting point's files "
                          "alone, and none may include another: write your "
                          "code in " +
                              task + ".");
        }
    }

    // Refuses each line for the preprocessor in FILE that the solution's
    // file of the same name has not, but an include of one of the
    // library's headers, and whatever the check cannot read as the
    // compiler does.
    void same_directives(const Source& file, const Source& solution)
    {
        const std::vector<Token>& lines = file.directives();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            bool known = library_include(text);
            for (std::size_t j = 0; j < solution.directives().size(); ++j) {
                known = known || solution.directives()[j].text == text;
            }
            _report.check(known,
                          file.at_line(lines[i].line) + ": " +
                              file.line_text(lines[i].line) +
                              " is a line for the preprocessor that the "
                              "starting point does not have",
                          "The check reads your code as the compiler does, "
                          "but not through a macro, a condition or an "
                          "include of a file of your own: take the line out, "
                          "and write the code itself.");
        }
        for (std::size_t i = 0; i < file.unread().size(); ++i) {
            const Token& odd = file.unread()[i];
            _report.check(false,
                          file.at_line(odd.line) + " holds " + odd.text +
                              ", which tells the compiler to read the code "
                              "otherwise",
                          "Write the code itself, without it.");
        }
    }

private:
    // Reads the record NAME beside exercises/: a hash, then a path, for
    // each file, into INTO.
    bool noted(const std::string& name, std::vector<std::string>& into) const
    {
        std::string bytes;
        if (!read_file(_check_folder + "../" + name, bytes)) {
            return false;
        }
        std::istringstream lines(bytes);
        std::string hash;
        std::string path;
        while (!(lines >> hash >> path).fail()) {
            into.push_back(hash);
            into.push_back(path);
        }
        return true;
    }

    // Checks that the file at LOCAL has the hash NOTED, as the project's
    // PATH; a line end CR LF counts as LF, as the compiler reads it. If
    // not, says that PATH is NOT, and WHY that matters.
    void same(const std::string& local, const std::string& noted_hash,
              const std::string& path, const std::string& is_not,
              const std::string& why)
    {
        std::string bytes;
        const bool there = read_file(local, bytes);
        std::string text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r' || char_at(bytes, i + 1) != '\n') {
                text += bytes[i];
            }
        }
        _report.check(there && sha256(text) == noted_hash,
                      path + (there ? is_not : " is not there"),
                      why + " Put it back with: git checkout -- " + path);
    }

    // Whether TEXT includes a header of the library's: <name>, whose
    // search never reaches the project's files.
    static bool library_include(const std::string& text)
    {
        const std::string head = "# include <";
        return text.compare(0, head.size(), head) == 0 &&
               text[text.size() - 1] == '>' && text[head.size()] != '/' &&
               text.find("..") == std::string::npos &&
               text.find_first_of("\\:") == std::string::npos;
    }

    // The names in FOLDER, which is "" or ends in a slash.
    static std::vector<std::string> files_in(const std::string& folder)
    {
        std::vector<std::string> names;
#if defined(_WIN32)
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                    names.push_back(found.cFileName);
                }
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
#else
        DIR* const listing = opendir(folder.empty() ? "." : folder.c_str());
        if (listing != NULL) {
            for (const dirent* entry = readdir(listing); entry != NULL;
                 entry = readdir(listing)) {
                names.push_back(entry->d_name);
            }
            closedir(listing);
        }
#endif
        return names;
    }

    Report& _report;
    std::string _name;
    std::string _check_folder;
    std::string _check_name;
    std::string _within;
    std::string _folder;
    bool _records_read;
    std::vector<std::string> _starts;
    std::vector<std::string> _kept;
};

#endif
