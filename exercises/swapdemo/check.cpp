// Checks the exercise in main.cpp: a swap_values of its own, a function
// template that exchanges two values of any type through references, called
// by main on all three pairs, and no library swap called in any spelling.
// From the project's root:
//   g++ -std=c++98 -g exercises/swapdemo/check.cpp && ./a.out
#include "../check.h"

// The exercise's file, with its main renamed, so its swap_values is checked
// as it stands; -DEXERCISE_MAIN='"solution/main.cpp"' checks the solution.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#define main exercise_main
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)
#undef main

#include <algorithm>
#include <string>
#include <vector>

// Stands in for a swap_values not written yet. A qualified name,
// ::swap_values, looks in a namespace named by a using-directive only if the
// global namespace declares no swap_values itself; so until main.cpp does,
// ::swap_values(a, b) calls this one, which changes nothing, and the check
// still compiles.
namespace not_written {
struct Missing {};
template <typename T> Missing swap_values(T& /*a*/, T& /*b*/)
{
    return Missing();
}
} // namespace not_written
using namespace not_written;

namespace {

// A type of the check's own: swap_values must work for any type.
struct Point {
    int x;
    int y;
};

// Whether ::swap_values(a, b) compiles on two variables of type T, on two
// temporaries, on two pointers, and whether it is the stand-in. Asked so, a
// swap_values of another form is told, not a compile error.
template <class T> struct Fits {
    template <class U>
    static Yes test(char (*)[sizeof(::swap_values(make<U&>(), make<U&>()), 0)]);
    template <class U> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

template <class T> struct FitsTemporaries {
    template <class U>
    static Yes test(char (*)[sizeof(::swap_values(make<U>(), make<U>()), 0)]);
    template <class U> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

template <class T> struct FitsPointers {
    template <class U>
    static Yes test(char (*)[sizeof(::swap_values(make<U*>(), make<U*>()), 0)]);
    template <class U> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

template <class T> struct IsStandIn {
    static Yes stand_in(not_written::Missing);
    // Unevaluated: sizeof asks only which type the call gives.
    template <class U>
    static Yes
    // cppcheck-suppress sizeofFunctionCall
    test(char (*)[sizeof(stand_in(::swap_values(make<U&>(), make<U&>())))]);
    template <class U> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

// Calls ::swap_values(a, b) only where it fits, so the check compiles
// whatever its form.
template <bool fits> struct Try {
    template <class T> static void exchange(T& /*a*/, T& /*b*/) {}
};

template <> struct Try<true> {
    template <class T> static void exchange(T& a, T& b) { ::swap_values(a, b); }
};

std::string shown(int value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string shown(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string shown(const std::string& value) { return quoted(value); }

std::string shown(const Point& value)
{
    return "{" + shown(value.x) + ", " + shown(value.y) + "}";
}

bool operator==(const Point& p, const Point& q)
{
    return p.x == q.x && p.y == q.y;
}

// Swaps a copy of first and second with ::swap_values, and checks that each
// now holds what the other held.
template <typename T>
void check_exchange(Report& report, const char* what, const T& first,
                    const T& second)
{
    const std::string call = std::string("swap_values(a, b) on ") + what + " " +
                             shown(first) + " and " + shown(second);
    report.doing(call);
    T a = first;
    T b = second;
    Try<Fits<T>::value>::exchange(a, b);
    std::string hint = "a should end as b was, and b as a was.";
    if (a == first && b == second) {
        hint = "Nothing changed, though a and b are references: the exchange "
               "happened on copies, or on bytes, not on a and b themselves. "
               "Assign to them.";
    } else if (a == second && b == second) {
        hint = "a was overwritten before its value was kept: keep it first, "
               "in a third variable.";
    } else if (a == first && b == first) {
        hint = "b was overwritten before its value was kept: keep it first, "
               "in a third variable.";
    }
    report.check(a == second && b == first,
                 call + " left a = " + shown(a) + " and b = " + shown(b), hint);
}

// Tries swap_values on each type, a variable with itself included.
void check_exchanges(Report& report)
{
    check_exchange(report, "the ints", 44, 66);
    check_exchange(report, "the ints", -1, 0);
    check_exchange(report, "the doubles", 4.4, 6.6);
    check_exchange(report, "the strings", std::string("Walnut"),
                   std::string("Pebble"));
    check_exchange(report, "the strings", std::string(""),
                   std::string("a string too long to be kept in place"));
    const Point p = {1, 2};
    const Point q = {3, 4};
    check_exchange(report, "the Points", p, q);
    report.doing("swap_values(a, a)");
    int same = 7;
    Try<Fits<int>::value>::exchange(same, same);
    report.check(same == 7,
                 "swap_values(a, a) left a = " + shown(same) + ", not 7",
                 "Exchanging a variable with itself must leave it as it was.");
}

// Whether swap_values has the form asked for; if not, says what it is.
bool check_form(Report& report)
{
    report.doing("the form of swap_values");
    if (IsStandIn<int>::value) {
        report.check(false, "there is no swap_values yet",
                     "Write a function template swap_values above main that "
                     "exchanges its two operands, and call it in main in "
                     "place of swap. The README's \"More help\" shows its "
                     "first line.");
    } else if (FitsTemporaries<int>::value) {
        report.check(false,
                     "swap_values takes its operands by value, so it "
                     "exchanges copies and leaves the caller's variables as "
                     "they were",
                     "Take them so that it works on the caller's variables "
                     "themselves.");
    } else if (FitsPointers<int>::value && !Fits<int>::value) {
        report.check(false,
                     "swap_values takes pointers, so swap_values(a, b) does "
                     "not compile on the variables themselves",
                     "Take references: then the calls need no &, and no "
                     "pointer can be null.");
    } else if (!Fits<int>::value) {
        report.check(false, "swap_values(a, b) does not compile on two ints",
                     "Make it a function template that takes both operands "
                     "by reference.");
    } else if (!Fits<Point>::value || !Fits<std::string>::value ||
               !Fits<double>::value) {
        report.check(false,
                     "swap_values does not work on every type: not on a "
                     "struct of the check's own, a Point",
                     "Write one function template for every type, not a "
                     "function for each.");
    } else {
        return true;
    }
    return false;
}

// The library's swaps, as a name in the code may spell them.
bool library_swap(const std::string& name)
{
    return name == "swap" || name == "iter_swap" || name == "swap_ranges" ||
           name == "exchange";
}

// Whether the tokens from AT are (first, second): by name, or by address as
// a version that takes pointers is called.
bool calls_on(const Source& file, size_t at, const std::string& first,
              const std::string& second)
{
    return file.find("( " + first + " , " + second + " )", at) == at ||
           file.find("( & " + first + " , & " + second + " )", at) == at;
}

// Whether main.cpp calls no library swap, in any spelling, and calls
// swap_values on each pair.
void check_file(Report& report, const Source& file, bool written)
{
    const std::vector<Token>& tokens = file.tokens();
    std::vector<std::string> spellings;
    std::vector<std::string> lines;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!library_swap(tokens[i].text)) {
            continue;
        }
        std::string spelling = tokens[i].text;
        if (i >= 2 && tokens[i - 1].text == "::") {
            spelling = tokens[i - 2].text + "::" + spelling;
        } else if (i >= 2 && tokens[i - 1].text == ".") {
            spelling = tokens[i - 2].text + "." + spelling;
        }
        if (std::find(spellings.begin(), spellings.end(), spelling) ==
            spellings.end()) {
            spellings.push_back(spelling);
        }
        lines.push_back(shown(tokens[i].line));
    }
    report.check(
        spellings.empty(),
        file.name() + " calls the library's swap: " + listed(spellings) +
            ", on line" + (lines.size() > 1 ? "s " : " ") + listed(lines),
        "Call swap_values there in place of swap, and nowhere the "
        "library's swap, in any spelling.");
    if (!written) {
        return;
    }
    const char* const pairs[][2] = {{"a", "b"}, {"s", "t"}, {"mr", "ms"}};
    for (size_t p = 0; p < 3; ++p) {
        bool called = false;
        for (size_t i = file.find("swap_values"); i < tokens.size();
             i = file.find("swap_values", i + 1)) {
            size_t at = i + 1;
            // An explicit swap_values<T>(...).
            if (at < tokens.size() && tokens[at].text == "<") {
                while (at < tokens.size() && tokens[at].text != ">") {
                    ++at;
                }
                ++at;
            }
            called = called || calls_on(file, at, pairs[p][0], pairs[p][1]) ||
                     calls_on(file, at, pairs[p][1], pairs[p][0]);
        }
        report.check(called,
                     std::string("main does not call swap_values on ") +
                         pairs[p][0] + " and " + pairs[p][1],
                     "Call it on each of the three pairs: a and b, s and t, "
                     "mr and ms.");
    }
}

} // namespace

int main()
{
    Report report("swapdemo");
    const bool written = !IsStandIn<int>::value;
    if (check_form(report)) {
        check_exchanges(report);
    }
    const Source file(__FILE__, EXERCISE_MAIN);
    if (file.read(report)) {
        check_file(report, file, written);
    }
    check_output(report, exercise_main,
                 "\nBefore swap, a = 44 and b = 66\n"
                 "\nAfter swap, a = 66 and b = 44\n"
                 "\nBefore swap, s = 4.4 and t = 6.6\n"
                 "\nAfter swap, s = 6.6 and t = 4.4\n"
                 "\nBefore swap, mr = Walnut and ms = Pebble\n"
                 "After swap, mr = Pebble and ms = Walnut\n");
    return report.status();
}
