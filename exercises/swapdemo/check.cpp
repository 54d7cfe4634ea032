// Checks the exercise in main.cpp: a swap_values of its own, a function
// template of the form the task gives, void swap_values(T& a, T& b), that
// exchanges two values of any one type and no two types together, no
// library swap called in any spelling, and main as the task leaves it,
// swap_values called from main itself on all three pairs. From the
// project's root:
//   g++ -std=c++98 -g -Wall -Wextra -Wpedantic -fsanitize=undefined
//       -fsanitize-undefined-trap-on-error exercises/swapdemo/check.cpp
//       && ./a.out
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
#include <cctype>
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

// A type of the check's own: swap_values must work for any type. Its
// namespace has a swap of its own, which counts its calls: a swap_values
// that hands its work to the library's swap, through using std::swap,
// using namespace std or iter_swap, calls it, as argument-dependent lookup
// finds it first.
namespace check_types {
struct Point {
    int x;
    int y;
};

inline int& library_swaps()
{
    static int count = 0;
    return count;
}

inline void swap(Point& a, Point& b)
{
    ++library_swaps();
    const Point kept = a;
    a = b;
    b = kept;
}
} // namespace check_types

namespace {

// Whether ::swap_values(a, b) compiles on two variables of type T, on two
// temporaries, on two pointers, on a T and a U, and whether it is the
// stand-in. Asked so, a swap_values of another form is told, not a compile
// error.
template <class T, class U = T> struct Fits {
    template <class V>
    static Yes test(char (*)[sizeof(::swap_values(make<V&>(), make<U&>()), 0)]);
    template <class V> static No test(...);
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

// Whether ::swap_values(a, b) on two variables of type T returns nothing:
// the built-in comma, which a void operand takes, leaves a VoidProbe, where
// any other operand finds the comma below, which gives a No.
struct VoidProbe {};
template <class T> No operator,(const T& /*value*/, VoidProbe /*probe*/);

// A type only where CONDITION holds, as a test's parameter: elsewhere, no
// test.
template <bool condition> struct Only {
};
template <> struct Only<true> {
    typedef char type;
};

template <class T> struct ReturnsVoid {
    static Yes voided(VoidProbe /*probe*/);
    static No voided(No /*probe*/);
    template <class U>
    static Yes
    test(typename Only<sizeof(voided((::swap_values(make<U&>(), make<U&>()),
                                      VoidProbe()))) == sizeof(Yes)>::type*);
    template <class U> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

// Calls ::swap_values(a, b) only where it fits, so the check compiles
// whatever its form; never the stand-in, so that a debugger finds no
// swap_values until there is one.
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

std::string shown(const check_types::Point& value)
{
    return "{" + shown(value.x) + ", " + shown(value.y) + "}";
}

bool operator==(const check_types::Point& p, const check_types::Point& q)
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
    Try<Fits<T>::value && !IsStandIn<T>::value>::exchange(a, b);
    std::string hint = "a should end as b was, and b as a was: copy the "
                       "values themselves, not sums or differences of them.";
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

// Tries swap_values on each type, a variable with itself included. Each
// pair, and the mistake it is there for.
void check_exchanges(Report& report)
{
    // main's own values
    check_exchange(report, "the ints", 44, 66);
    // a zero and a sign, where arithmetic tricks go wrong
    check_exchange(report, "the ints", -1, 0);
    check_exchange(report, "the doubles", 4.4, 6.6);
    // magnitudes far apart: an exchange by sums and differences loses the
    // smaller
    check_exchange(report, "the doubles", 1e20, 1.0);
    check_exchange(report, "the strings", std::string("Walnut"),
                   std::string("Pebble"));
    // a string too long to be kept inside the object: an exchange of its
    // bytes
    check_exchange(report, "the strings", std::string(""),
                   std::string("a string too long to be kept in place"));
    // a type of the check's own: a function for each of main's types
    const check_types::Point p = {1, 2};
    const check_types::Point q = {3, 4};
    check_types::library_swaps() = 0;
    check_exchange(report, "the Points", p, q);
    report.check(check_types::library_swaps() == 0,
                 "swap_values calls the library's swap to do its work",
                 "Exchange the values yourself, through a third variable, "
                 "temp: that is the task.");
    report.doing("swap_values(a, a)");
    int same = 7;
    Try<Fits<int>::value && !IsStandIn<int>::value>::exchange(same, same);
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
    } else if (!Fits<check_types::Point>::value || !Fits<std::string>::value ||
               !Fits<double>::value) {
        report.check(false,
                     "swap_values does not work on every type: not on a "
                     "struct of the check's own, a Point",
                     "Write one function template for every type, not a "
                     "function for each.");
    } else if (Fits<int, double>::value) {
        report.check(false,
                     "swap_values(a, b) compiles on an int and a double, so "
                     "it exchanges values of two types, and cuts a double "
                     "to an int",
                     "Give both operands one type, T: then a and b must "
                     "have the same type.");
    } else if (!ReturnsVoid<int>::value ||
               !ReturnsVoid<check_types::Point>::value) {
        report.check(false,
                     "swap_values returns a value, where the task's "
                     "template <typename T> void swap_values(T& a, T& b) "
                     "returns nothing",
                     "Keep exactly the form the task gives: the exchange is "
                     "made in a and b themselves, and nothing is returned.");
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

bool is_name(const std::string& text)
{
    return !text.empty() &&
           (std::isalnum(static_cast<unsigned char>(text[0])) != 0 ||
            text[0] == '_');
}

// Whether NAME is declared in FILE as a variable or parameter of its own,
// as in "T exchange = a;": a word before it, not a keyword that starts an
// expression, and an =, (, ), ;, , or [ after it.
bool declared(const Source& file, const std::string& name)
{
    const std::vector<Token>& tokens = file.tokens();
    for (size_t i = 1; i + 1 < tokens.size(); ++i) {
        const std::string& before = tokens[i - 1].text;
        const std::string& after = tokens[i + 1].text;
        const bool type =
            before == ">" || before == "&" || before == "*" ||
            (is_name(before) && before != "return" && before != "else" &&
             before != "do" && before != "case" && before != "throw" &&
             before != "new" && before != "delete");
        if (tokens[i].text == name && type &&
            (after == "=" || after == "(" || after == ")" || after == ";" ||
             after == "," || after == "[")) {
            return true;
        }
    }
    return false;
}

// Where FILE calls the library's swaps, in any spelling: qualified, as a
// member, or by a name of the library's that the file does not declare.
void check_library_swaps(Report& report, const Source& file)
{
    const std::vector<Token>& tokens = file.tokens();
    std::vector<std::string> spellings;
    std::vector<std::string> lines;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& name = tokens[i].text;
        if (!library_swap(name)) {
            continue;
        }
        const std::string before = i > 0 ? tokens[i - 1].text : "";
        const std::string owner = i > 1 ? tokens[i - 2].text : "";
        std::string spelling = name;
        if (before == "." || before == "->") {
            spelling = owner + before + name;
        } else if (before == "::") {
            spelling = (is_name(owner) ? owner : "") + "::" + name;
        } else if (declared(file, name)) {
            continue;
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
}

// The main of FILE, token by token, each call swap_values(x, y), qualified
// or with its template argument, written as swap_values(x, y), its two
// names in order.
std::vector<Token> calls_in_main(const Source& file)
{
    const std::vector<Token> tokens = main_of(file);
    std::vector<Token> body;
    const size_t close = tokens.size();
    for (size_t i = 0; i < close; ++i) {
        const bool qualified = tokens[i].text == "::" && i + 1 < close &&
                               tokens[i + 1].text == "swap_values";
        if (tokens[i].text != "swap_values" && !qualified) {
            body.push_back(tokens[i]);
            continue;
        }
        size_t at = i + (qualified ? 2 : 1);
        if (at < close && tokens[at].text == "<") {
            int depth = 0;
            for (; at < close; ++at) {
                const std::string& text = tokens[at].text;
                depth += text == "<"    ? 1
                         : text == ">"  ? -1
                         : text == ">>" ? -2
                                        : 0;
                if (depth <= 0) {
                    break;
                }
            }
            ++at;
        }
        if (at + 4 < close && tokens[at].text == "(" &&
            tokens[at + 2].text == "," && tokens[at + 4].text == ")") {
            std::string first = tokens[at + 1].text;
            std::string second = tokens[at + 3].text;
            if (second < first) {
                std::swap(first, second);
            }
            const int line = tokens[i].line;
            const char* const call[] = {"swap_values",  "(", first.c_str(), ",",
                                        second.c_str(), ")"};
            for (size_t k = 0; k < 6; ++k) {
                const Token token = {call[k], line};
                body.push_back(token);
            }
            i = at + 4;
        } else {
            body.push_back(tokens[i]);
        }
    }
    return body;
}

// The checks of main.cpp, read as the compiler reads it: no library swap,
// and main as the task leaves it, swap_values called from main itself on
// each pair.
void check_file(Report& report, bool written)
{
    Exercise exercise(report, "swapdemo", __FILE__, EXERCISE_MAIN);
    exercise.kept(std::vector<std::string>(), "");
    exercise.nothing_added("main.cpp");
    const Source file = exercise.file("main.cpp");
    const Source solution = exercise.solution("main.cpp");
    if (!file.read(report) || !solution.read(report)) {
        return;
    }
    exercise.same_directives(file, solution);
    check_library_swaps(report, file);
    if (!written) {
        return;
    }
    const std::vector<Token> mine = calls_in_main(file);
    const char* const pairs[][2] = {{"a", "b"}, {"s", "t"}, {"mr", "ms"}};
    bool all_called = true;
    for (size_t p = 0; p < 3; ++p) {
        const bool called =
            find_code(mine, std::string("swap_values ( ") + pairs[p][0] +
                                " , " + pairs[p][1] + " )") != mine.size();
        report.check(called,
                     std::string("main does not call swap_values on ") +
                         pairs[p][0] + " and " + pairs[p][1],
                     "Call it in main itself on each of the three pairs: a "
                     "and b, s and t, mr and ms.");
        all_called = all_called && called;
    }
    if (all_called) {
        check_main(report, file, mine, calls_in_main(solution),
                   "the task leaves it",
                   "The task changes each swap(x, y) in main to "
                   "swap_values(x, y), and nothing else there. To see what "
                   "changed: git diff exercises/swapdemo/main.cpp");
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
    check_file(report, written);
    check_output(report, exercise_main,
                 "\nBefore swap, a = 44 and b = 66\n"
                 "\nAfter swap, a = 66 and b = 44\n"
                 "\nBefore swap, s = 4.4 and t = 6.6\n"
                 "\nAfter swap, s = 6.6 and t = 4.4\n"
                 "\nBefore swap, mr = Walnut and ms = Pebble\n"
                 "After swap, mr = Pebble and ms = Walnut\n");
    return report.status();
}
