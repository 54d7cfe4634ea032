// The report of the cases, step by step, with the check's verdict as its
// last line; and main's output, compared byte for byte.
#ifndef EXERCISES_CHECK_REPORT_H
#define EXERCISES_CHECK_REPORT_H

#include "capture.h"
#include "files.h"
#include "stop.h"
#include "text.h"

// Ends the check when the code it tries ends the process, by exit or by
// returning from a main of its own, before the check was done: no status
// the code chooses can pass for the check's.
extern "C" inline void check_ended_early()
{
    show_what_code_wrote(true);
    write_out("FAILED: ");
    write_out(check_case());
    write_out(" ended the check early, before it was done\n  The code called "
              "exit, or something that calls it: take that out, so that the "
              "function returns to its caller.\n");
    end_check(EXIT_FAILURE);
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
        : _exercise(exercise), _before_main(::before_main(1).text()),
          _before_main_errors(::before_main(2).text()), _cases(0), _failures(0),
          _steps(0), _step(0), _step_failures(0), _next(0),
          _told_printing(false)
    {
        capture_code_output();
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
        tell_printing();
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
            std::ostringstream said;
            if (_step != 0 && _failures == _step_failures) {
                _next = _step;
                said << "Step " << _step << " of " << _steps
                     << " is next: " << step_title(_step) << "\n"
                     << step_instruction(_step);
            }
            ++_failures;
            said << "FAILED: " << what << "\n  " << hint << "\n";
            say(said.str());
        }
    }

    // What the exercise's code wrote before the check's main began, to
    // standard output and to standard error.
    const std::string& before_main() const { return _before_main; }
    const std::string& before_main_errors() const
    {
        return _before_main_errors;
    }

    bool failed() const { return _failures != 0; }
    int failures() const { return _failures; }

    // Says how the check went, and ends it with its status, before any
    // handler or destructor of the code it tried can run.
    int status()
    {
        end_step();
        std::ostringstream said;
        said << _exercise << ": ";
        if (_steps != 0) {
            const int done = _next == 0 ? _steps : _next - 1;
            if (done == _steps) {
                said << "all " << _steps << " steps done, ";
            } else {
                said << done << " of " << _steps << " steps done, step "
                     << _next << " next, ";
            }
        }
        if (_failures != 0) {
            said << _failures << " of " << _cases << " checks failed\n";
        } else {
            said << "all " << _cases << " checks passed\n";
        }
        say(said.str());
        end_check(_failures != 0 ? EXIT_FAILURE : 0);
        return EXIT_FAILURE;
    }

private:
    void end_step()
    {
        if (_step != 0) {
            tell_printing();
        }
        if (_step != 0 && _failures == _step_failures) {
            std::ostringstream said;
            said << "Step " << _step << " of " << _steps
                 << " is done: " << step_title(_step) << "\n";
            say(said.str());
        }
        _step = 0;
    }

    // Tells the case before, once, if the code it ran wrote text: of the
    // code a check runs, only main prints, and a value's print(), whose
    // output the check captures.
    void tell_printing()
    {
        if (_told_printing) {
            return;
        }
        flush_streams(true);
        const bool wrote_out = code_output_unshown(1);
        if (wrote_out || code_output_unshown(2)) {
            _told_printing = true;
            check(false,
                  std::string(check_case()) +
                      (wrote_out ? " printed text, where it prints nothing"
                                 : " wrote to standard error, where it writes "
                                   "nothing"),
                  "Take out what writes, such as a line left from "
                  "debugging: of the code the check runs, only main prints "
                  "the program's output, and print() a value.");
        }
    }

    // Writes TEXT, a line or more of the check's own, after what the code
    // it tries wrote and is not shown yet.
    static void say(const std::string& text)
    {
        show_what_code_wrote(true);
        write_out(text.c_str());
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
        while (!std::getline(text, line).fail()) {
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
    std::string _before_main;
    std::string _before_main_errors;
    int _cases;
    int _failures;
    int _steps;
    int _step;
    int _step_failures;
    int _next;
    bool _told_printing;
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

// Runs the exercise's own main, and checks every byte it prints.
inline void check_output(Report& report, int (*program)(),
                         const std::string& expected)
{
    report.doing("main");
    std::string text;
    std::string errors;
    int status = 0;
    {
        Captured out(1);
        Captured error_out(2);
        status = program();
        errors = error_out.text();
        text = out.text();
    }
    // What a variable's initialiser printed comes first, as in the program.
    text = report.before_main() + text;
    errors = report.before_main_errors() + errors;
    if (!errors.empty()) {
        report.check(false,
                     "main wrote to standard error, where the program writes "
                     "nothing: " +
                         quoted(nth_line(errors, 1)),
                     "Take out what writes to std::cerr, stderr or "
                     "std::clog: the expected output in the exercise's README "
                     "is all that the program writes.");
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

#endif
