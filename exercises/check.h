// What every exercise's check needs: the text that code prints, a report of
// the cases that failed, each with what to change, a stop for code that never
// finishes, and the exercise's own files read as code. C++98, as the
// programs.
#ifndef EXERCISES_CHECK_H
#define EXERCISES_CHECK_H

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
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
#include <sys/time.h>
#include <unistd.h>
#endif

// Collects what is written to standard output while it lives.
class Captured
{
public:
    Captured() : _saved(std::cout.rdbuf(_text.rdbuf())) {}
    ~Captured() { std::cout.rdbuf(_saved); }

    std::string text() const { return _text.str(); }

private:
    // Two captures of one stream would restore it out of turn.
    Captured(const Captured&);
    Captured& operator=(const Captured&);

    std::ostringstream _text;
    std::streambuf* _saved;
};

// What value.print() writes.
template <class T> std::string printed(const T& value)
{
    Captured out;
    value.print();
    return out.text();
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

inline void write_out(const char* text)
{
#if defined(_WIN32)
    _write(1, text, static_cast<unsigned>(std::strlen(text)));
#else
    const ssize_t written = write(1, text, std::strlen(text));
    static_cast<void>(written);
#endif
}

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

extern "C" inline void check_signalled(int signal_number)
{
    if (signal_number == SIGFPE) {
        stop_check(" stopped the check: a division by zero",
                   "Look at each / and % for a divisor that can be 0 there.");
    } else if (signal_number == SIGABRT) {
        stop_check(" stopped the check: the library aborted it",
                   "That is often memory freed twice, or freed that was "
                   "never allocated.");
    } else if (signal_number == SIGSEGV) {
        stop_check(" crashed the check", "Memory was used where no object is.");
    }
    stop_check(" ran for 5 seconds without finishing, and the check stopped "
               "it",
               "The code it runs probably never finishes: a loop whose "
               "condition stays true.");
}

#if defined(_WIN32)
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
            check_signalled(0);
        }
    }
}
#endif

inline void start_watch()
{
    // A check that cannot watch still checks: what these return is let go.
    (void)std::signal(SIGFPE, check_signalled);
    (void)std::signal(SIGABRT, check_signalled);
    (void)std::signal(SIGSEGV, check_signalled);
#if defined(_WIN32)
    CreateThread(NULL, 0, watch_check, NULL, 0, NULL);
#else
    (void)std::signal(SIGPROF, check_signalled);
    struct itimerval limit = {};
    limit.it_value.tv_sec = check_seconds;
    (void)setitimer(ITIMER_PROF, &limit, NULL);
#endif
}

// Counts the cases; each that fails is told on standard output with what to
// do about it, and the last line says how the whole check went. A case that
// never finishes or crashes is told with the name it was given by doing().
class Report
{
public:
    explicit Report(const char* exercise)
        : _exercise(exercise), _cases(0), _failures(0)
    {
        start_watch();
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

    void check(bool passed, const std::string& what, const std::string& hint)
    {
        ++_cases;
        if (!passed) {
            ++_failures;
            std::cout << "FAILED: " << what << "\n  " << hint << std::endl;
        }
    }

    bool failed() const { return _failures != 0; }

    // The status for the check's main to return.
    int status() const
    {
        if (_failures != 0) {
            std::cout << _exercise << ": " << _failures << " of " << _cases
                      << " checks failed" << std::endl;
            return EXIT_FAILURE;
        }
        std::cout << _exercise << ": all " << _cases << " checks passed"
                  << std::endl;
        return 0;
    }

private:
    const char* _exercise;
    int _cases;
    int _failures;
};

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
        report.check(
            false, "main printed " + quoted(text) + ", not " + quoted(expected),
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

// One piece of code: a name, a number, or a punctuator such as "::" or "(",
// with the line it is on.
// Always made whole, as an aggregate.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct Token {
    std::string text;
    int line;
};

// A file of the exercise, as the compiler sees it: its tokens, without the
// comments, the literals' contents and the preprocessor's lines, and the
// lines that hold a comment.
class Source
{
public:
    // The file NAME beside the file FROM, as in Source(__FILE__, "main.cpp").
    Source(const std::string& from, const std::string& name) : _read(false)
    {
        const std::string::size_type slash = from.find_last_of("/\\");
        _path = slash == std::string::npos ? name
                                           : from.substr(0, slash + 1) + name;
        std::ifstream file(_path.c_str(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        _read = file.good() || file.eof();
        if (_read) {
            split(text.str());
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

    bool commented(int line) const
    {
        for (std::size_t i = 0; i < _comments.size(); ++i) {
            if (_comments[i] == line) {
                return true;
            }
        }
        return false;
    }

    // The first place at or after FROM where the tokens of CODE, separated
    // by spaces, follow one another; tokens().size() if none.
    std::size_t find(const std::string& code, std::size_t from = 0) const
    {
        std::vector<std::string> wanted;
        std::istringstream words(code);
        std::string word;
        while (words >> word) {
            wanted.push_back(word);
        }
        for (std::size_t i = from; i + wanted.size() <= _tokens.size(); ++i) {
            std::size_t matched = 0;
            while (matched < wanted.size() &&
                   _tokens[i + matched].text == wanted[matched]) {
                ++matched;
            }
            if (matched == wanted.size()) {
                return i;
            }
        }
        return _tokens.size();
    }

    bool has(const std::string& code) const
    {
        return find(code) != _tokens.size();
    }

    // "main.cpp, line 12".
    std::string at(std::size_t token) const
    {
        std::ostringstream text;
        text << name() << ", line " << _tokens[token].line;
        return text.str();
    }

private:
    static bool is_word(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '_';
    }

    void add(const std::string& text, int line)
    {
        Token token;
        token.text = text;
        token.line = line;
        _tokens.push_back(token);
    }

    void split(const std::string& text)
    {
        int line = 1;
        bool line_start = true;
        std::string::size_type i = 0;
        while (i < text.size()) {
            const char c = text[i];
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (c == '\n') {
                ++line;
                line_start = true;
                ++i;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '/' && next == '/') {
                _comments.push_back(line);
                i = text.find('\n', i);
                i = i == std::string::npos ? text.size() : i;
            } else if (c == '/' && next == '*') {
                _comments.push_back(line);
                std::string::size_type end = text.find("*/", i + 2);
                end = end == std::string::npos ? text.size() : end + 2;
                for (; i < end; ++i) {
                    if (text[i] == '\n') {
                        _comments.push_back(++line);
                    }
                }
            } else if (c == '#' && line_start) {
                i = text.find('\n', i);
                i = i == std::string::npos ? text.size() : i;
            } else if (c == '"' || c == '\'') {
                std::string::size_type end = i + 1;
                while (end < text.size() && text[end] != c &&
                       text[end] != '\n') {
                    end += text[end] == '\\' ? 2U : 1U;
                }
                add(std::string(1, c), line);
                i = end + 1;
                line_start = false;
            } else if (is_word(c)) {
                std::string::size_type end = i;
                while (end < text.size() && is_word(text[end])) {
                    ++end;
                }
                add(text.substr(i, end - i), line);
                i = end;
                line_start = false;
            } else {
                const bool pair =
                    (c == ':' && next == ':') || (c == '-' && next == '>');
                add(text.substr(i, pair ? 2 : 1), line);
                i += pair ? 2 : 1;
                line_start = false;
            }
        }
    }

    std::string _path;
    bool _read;
    std::vector<Token> _tokens;
    std::vector<int> _comments;
};

#endif
