// Checks the exercise in main.cpp: a swap_values of its own, a function
// template of the form the task gives, void swap_values(T& a, T& b), that
// exchanges two values of any one type and no two types together, no
// library swap called in any spelling, and main as the task leaves it,
// swap_values called from main itself on all three pairs. From the
// project's root:
//   g++ -std=c++98 -g -Wall -Wextra -Wpedantic -fsanitize=undefined
//       -fsanitize-undefined-trap-on-error exercises/swapdemo/check.cpp
//       && ./a.out
#include "../check/before.h"

// The exercise's file, first, as the compiler reads it alone, so that its
// swap_values is checked as it stands; -DEXERCISE_MAIN='"solution/main.cpp"'
// checks the solution instead.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)

#include "../check.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

// Stands in for a swap_values, or an order_values, not written yet. A qualified
// name,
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
template <typename T> Missing order_values(T& /*a*/, T& /*b*/)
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

// A type that can only be copied: made from a value, never by default, as
// many a class is; and that counts how many of it live, so that a copy made
// with new and never deleted is seen.
class Copied
{
public:
    explicit Copied(int value) : _value(value) { ++alive(); }
    Copied(const Copied& other) : _value(other._value) { ++alive(); }
    Copied& operator=(const Copied& other)
    {
        if (&other != this) {
            _value = other._value;
        }
        return *this;
    }
    ~Copied() { --alive(); }

    int value() const { return _value; }

    static int& alive()
    {
        static int count = 0;
        return count;
    }

private:
    int _value;
};

// A value ordered by < alone, by its rank, as the step asks order_values to
// compare; its tag tells apart two values of one rank, which order_values
// leaves as they are. Its other comparisons count their calls, so that an
// order_values that compares otherwise is told.
struct Ranked {
    int rank;
    char tag;
};

inline int& other_comparisons()
{
    static int count = 0;
    return count;
}

inline bool operator<(const Ranked& a, const Ranked& b)
{
    return a.rank < b.rank;
}

inline bool operator>(const Ranked& a, const Ranked& b)
{
    ++other_comparisons();
    return b.rank < a.rank;
}

inline bool operator<=(const Ranked& a, const Ranked& b)
{
    ++other_comparisons();
    return !(b.rank < a.rank);
}

inline bool operator>=(const Ranked& a, const Ranked& b)
{
    ++other_comparisons();
    return !(a.rank < b.rank);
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

std::string shown(const check_types::Copied& value)
{
    return "Copied(" + shown(value.value()) + ")";
}

std::string shown(const check_types::Ranked& value)
{
    return shown(value.rank) + " (" + std::string(1, value.tag) + ")";
}

bool operator==(const check_types::Ranked& p, const check_types::Ranked& q)
{
    return p.rank == q.rank && p.tag == q.tag;
}

bool operator==(const check_types::Point& p, const check_types::Point& q)
{
    return p.x == q.x && p.y == q.y;
}

bool operator==(const check_types::Copied& p, const check_types::Copied& q)
{
    return p.value() == q.value();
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

// Tries swap_values on ints, a variable with itself included. Each pair,
// and the mistake it is there for.
void check_int_exchanges(Report& report)
{
    // main's own values
    check_exchange(report, "the ints", 44, 66);
    // a zero and a sign, where arithmetic tricks go wrong
    check_exchange(report, "the ints", -1, 0);
    // the extremes: an exchange by sums and differences overflows
    check_exchange(report, "the ints", INT_MAX, 1);
    report.doing("swap_values(a, a)");
    int same = 7;
    Try<Fits<int>::value && !IsStandIn<int>::value>::exchange(same, same);
    report.check(same == 7,
                 "swap_values(a, a) left a = " + shown(same) + ", not 7",
                 "Exchanging a variable with itself must leave it as it was.");
    // Many calls, each an exchange: a count kept from call to call shows.
    report.doing("swap_values(a, b) on the ints 1 and 2, 5000 times");
    int first = 1;
    int second = 2;
    bool each = true;
    for (int i = 0; i < 5000 && each; ++i) {
        Try<Fits<int>::value && !IsStandIn<int>::value>::exchange(first,
                                                                  second);
        each =
            i % 2 == 0 ? first == 2 && second == 1 : first == 1 && second == 2;
    }
    report.check(each, "swap_values(a, b) stopped exchanging after some calls",
                 "Each call exchanges a and b, however many came before: keep "
                 "nothing of its own from one call to the next.");
}

// Tries swap_values on every other type. Each pair, and the mistake it is
// there for.
void check_exchanges(Report& report)
{
    check_exchange(report, "the doubles", 4.4, 6.6);
    // magnitudes far apart: an exchange by sums and differences loses the
    // smaller
    check_exchange(report, "the doubles", 1e20, 1.0);
    check_exchange(report, "the strings", std::string("Walnut"),
                   std::string("Pebble"));
    // a string too long to be kept inside the object, in either place: an
    // exchange of its bytes, or through a buffer of a fixed size
    const std::string long_text =
        "a string far too long to be kept in place, or in a buffer of a "
        "fixed size that looked large enough";
    check_exchange(report, "the strings", std::string(""), long_text);
    // a type of the check's own: a function for each of main's types
    const check_types::Point p = {1, 2};
    const check_types::Point q = {3, 4};
    check_types::library_swaps() = 0;
    check_exchange(report, "the Points", p, q);
    report.check(check_types::library_swaps() == 0,
                 "swap_values calls the library's swap to do its work",
                 "Exchange the values yourself, through a third variable, "
                 "temp: that is the task.");
    // A type that can only be copied: T temp; does not compile for it, so
    // keep the value as the task's third variable does, T temp = a;
    const int alive = check_types::Copied::alive();
    check_exchange(report, "two Copied", check_types::Copied(1),
                   check_types::Copied(2));
    const int left = check_types::Copied::alive() - alive;
    report.check(left == 0,
                 "swap_values left " + shown(left) +
                     " copy of its operands alive once it returned",
                 "A value made with new lives until it is deleted: keep the "
                 "value in a variable, temp, that ends with the function.");
    // Last, as an exchange of bytes crashes on it.
    check_exchange(report, "the strings", long_text, std::string("short"));
}

// Whether swap_values takes two ints by reference, as step 1 asks; if not,
// says what it is.
bool check_int_form(Report& report)
{
    report.doing("the form of swap_values");
    if (IsStandIn<int>::value) {
        report.check(false, "there is no swap_values yet",
                     "Write a function swap_values above main that exchanges "
                     "its two operands, and call it in main on a and b in "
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
                     "Make it a function that takes both operands by "
                     "reference.");
    } else if (!ReturnsVoid<int>::value) {
        report.check(false,
                     Fits<check_types::Point>::value
                         ? "swap_values returns a value, where the task's "
                           "template <typename T> void swap_values(T& a, T& "
                           "b) returns nothing"
                         : "swap_values returns a value, where the task's "
                           "void swap_values(int& a, int& b) returns nothing",
                     "Keep exactly the form the task gives: the exchange is "
                     "made in a and b themselves, and nothing is returned.");
    } else {
        return true;
    }
    return false;
}

// Whether swap_values is one template for every type, as step 2 asks; if
// not, says what it is.
bool check_form(Report& report)
{
    report.doing("the form of swap_values");
    if (!Fits<check_types::Point>::value || !Fits<std::string>::value ||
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
    } else if (!ReturnsVoid<check_types::Point>::value) {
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
            // A swap of a namespace, class or struct of the file's own.
            const bool own =
                find_code(tokens, "namespace " + owner) != tokens.size() ||
                find_code(tokens, "struct " + owner) != tokens.size() ||
                find_code(tokens, "class " + owner) != tokens.size();
            if (is_name(owner) && owner != "std" && own) {
                continue;
            }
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

// Checks that each variable swap_values declares in FILE is used after it
// is made: a temp kept and never given back is the compiler's warning
// "unused variable 'temp'", which a hint should name as such.
void check_locals_used(Report& report)
{
    const Source file =
        Exercise(report, "swapdemo", __FILE__, EXERCISE_MAIN).file("main.cpp");
    if (!file.read(report)) {
        return;
    }
    const std::vector<Token>& tokens = file.tokens();
    size_t open = find_code(tokens, "swap_values (");
    while (open < tokens.size() && tokens[open].text != "{" &&
           tokens[open].text != ";") {
        ++open;
    }
    if (open == tokens.size() || tokens[open].text != "{") {
        return;
    }
    size_t close = open;
    for (int depth = 0; close < tokens.size(); ++close) {
        depth += tokens[close].text == "{"   ? 1
                 : tokens[close].text == "}" ? -1
                                             : 0;
        if (depth == 0) {
            break;
        }
    }
    for (size_t i = open + 2; i < close; ++i) {
        const std::string& name = tokens[i].text;
        const std::string& before = tokens[i - 1].text;
        const bool made =
            is_name(name) && is_name(before) && before != "return" &&
            before != "new" && before != "delete" && before != "throw" &&
            (tokens[i + 1].text == "=" || tokens[i + 1].text == "(" ||
             tokens[i + 1].text == ";");
        if (!made) {
            continue;
        }
        size_t uses = 0;
        for (size_t j = i + 1; j < close; ++j) {
            uses += tokens[j].text == name ? 1U : 0U;
        }
        report.check(uses > 0,
                     "swap_values keeps a value in " + name +
                         ", but never uses " + name +
                         " again: the compiler's warning \"unused variable '" +
                         name + "'\" says so too",
                     "After a = b, give b the value " + name + " kept.");
    }
}

// Checks that main calls swap_values on the first PAIRS of its pairs; and,
// on all three, that main is otherwise as the task leaves it.
void check_calls(Report& report, const Source& file, const Source& solution,
                 size_t pairs)
{
    const std::vector<Token> mine = calls_in_main(file);
    const char* const names[][2] = {{"a", "b"}, {"s", "t"}, {"mr", "ms"}};
    bool all_called = true;
    for (size_t p = 0; p < pairs; ++p) {
        const bool called =
            find_code(mine, std::string("swap_values ( ") + names[p][0] +
                                " , " + names[p][1] + " )") != mine.size();
        report.check(called,
                     std::string("main does not call swap_values on ") +
                         names[p][0] + " and " + names[p][1],
                     pairs == 1 ? "Call it in main itself on a and b."
                                : "Call it in main itself on each of the "
                                  "three pairs: a and b, s and t, mr and "
                                  "ms.");
        all_called = all_called && called;
    }
    if (all_called && pairs == 3) {
        check_main(report, file, mine, calls_in_main(solution),
                   "the task leaves it",
                   "The task changes each swap(x, y) in main to "
                   "swap_values(x, y), and nothing else there. To see what "
                   "changed: git diff exercises/swapdemo/main.cpp");
    }
}

// The files, read as the compiler reads them: the project's own as it
// gives them, no file or line for the preprocessor of the learner's own,
// and main as the step leaves it. STEP 1: swap_values called on a and b;
// STEP 2: on every pair, main otherwise as it was, and no library swap.
void check_files(Report& report, int step)
{
    Exercise exercise(report, "swapdemo", __FILE__, EXERCISE_MAIN);
    const Source file = exercise.file("main.cpp");
    const Source solution = exercise.solution("main.cpp");
    if (step == 1) {
        exercise.kept(std::vector<std::string>(), "");
        exercise.nothing_added("main.cpp");
        if (!file.read(report) || !solution.read(report)) {
            return;
        }
        exercise.same_directives(file, solution);
        if (!IsStandIn<int>::value) {
            check_calls(report, file, solution, 1);
        }
        return;
    }
    if (!file.read(report) || !solution.read(report)) {
        return;
    }
    check_library_swaps(report, file);
    check_calls(report, file, solution, 3);
}

// Whether order_values(a, b) compiles on two variables of type T, and
// whether it is the stand-in.
template <class T> struct OrderFits {
    template <class V>
    static Yes
    test(char (*)[sizeof(::order_values(make<V&>(), make<V&>()), 0)]);
    template <class V> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

template <class T> struct OrderIsStandIn {
    static Yes stand_in(not_written::Missing);
    template <class U>
    static Yes
    // cppcheck-suppress sizeofFunctionCall
    test(char (*)[sizeof(stand_in(::order_values(make<U&>(), make<U&>())))]);
    template <class U> static No test(...);
    static const bool value = sizeof(test<T>(0)) == sizeof(Yes);
};

template <bool fits> struct TryOrder {
    template <class T> static void order(T& /*a*/, T& /*b*/) {}
};

template <> struct TryOrder<true> {
    template <class T> static void order(T& a, T& b) { ::order_values(a, b); }
};

// Orders a copy of first and second with ::order_values, and checks that
// the smaller, by <, comes first.
template <typename T>
void check_order(Report& report, const char* what, const T& first,
                 const T& second)
{
    const std::string call = std::string("order_values(a, b) on ") + what +
                             " " + shown(first) + " and " + shown(second);
    report.doing(call);
    T a = first;
    T b = second;
    // Only where swap_values fits too, as order_values calls it.
    TryOrder<OrderFits<T>::value && !OrderIsStandIn<T>::value &&
             Fits<T>::value && !IsStandIn<T>::value>::order(a, b);
    const bool ordered =
        second < first ? a == second && b == first : a == first && b == second;
    report.check(ordered,
                 call + " left a = " + shown(a) + " and b = " + shown(b),
                 "Afterwards a holds the smaller, by <, and b the larger; "
                 "values already in order, or equal, stay as they are.");
}

// Step 3: order_values, a second template, that puts the smaller first.
void check_orders(Report& report)
{
    report.doing("the form of order_values");
    if (OrderIsStandIn<int>::value) {
        report.check(false, "there is no order_values yet",
                     "Write a function template order_values after main, "
                     "of swap_values's form, that calls swap_values when b "
                     "is smaller than a.");
        return;
    }
    if (!OrderFits<int>::value || !OrderFits<std::string>::value ||
        !OrderFits<double>::value) {
        report.check(false,
                     "order_values(a, b) does not compile on two ints, two "
                     "doubles and two strings",
                     "Give it swap_values's form: one function template "
                     "that takes both operands by reference.");
        return;
    }
    check_order(report, "the ints", 66, 44);
    check_order(report, "the ints", 44, 66);
    check_order(report, "the ints", 5, 5);
    check_order(report, "the ints", INT_MIN, INT_MAX);
    check_order(report, "the ints", INT_MAX, INT_MIN);
    check_order(report, "the doubles", 6.6, 4.4);
    check_order(report, "the doubles", -1.0, 1e20);
    check_order(report, "the strings", std::string("Walnut"),
                std::string("Pebble"));
    check_order(report, "the strings", std::string("Pebble"),
                std::string("Walnut"));
    // a prefix comes before the longer string
    check_order(report, "the strings", std::string("Walnuts"),
                std::string("Walnut"));
    // values equal by < stay as they are, and a type with < alone is
    // compared by it
    const check_types::Ranked low = {1, 'a'};
    const check_types::Ranked low_too = {1, 'b'};
    const check_types::Ranked high = {2, 'c'};
    check_order(report, "the ranked values", low, low_too);
    check_order(report, "the ranked values", high, low);
    report.doing("order_values(a, b) on the ranked values");
    report.check(check_types::other_comparisons() == 0,
                 "order_values compares with >, <= or >=, not with <",
                 "Compare by < alone, as the step says: a type may have no "
                 "other comparison.");
}

} // namespace

// main's output, as every step leaves it.
void check_main_output(Report& report)
{
    check_output(report, call_main,
                 "\nBefore swap, a = 44 and b = 66\n"
                 "\nAfter swap, a = 66 and b = 44\n"
                 "\nBefore swap, s = 4.4 and t = 6.6\n"
                 "\nAfter swap, s = 6.6 and t = 4.4\n"
                 "\nBefore swap, mr = Walnut and ms = Pebble\n"
                 "After swap, mr = Pebble and ms = Walnut\n");
}

int run_check()
{
    Report report("swapdemo", __FILE__);
    // A template runs in main on every type, so main's output waits for
    // step 2's cases, which say what is wrong with it more plainly.
    const bool template_written = Fits<check_types::Point>::value;
    if (report.step(1, 3)) {
        if (check_int_form(report)) {
            check_locals_used(report);
            check_int_exchanges(report);
        }
        check_files(report, 1);
        if (!template_written) {
            check_main_output(report);
        }
    }
    if (report.step(2, 3)) {
        if (check_form(report)) {
            check_exchanges(report);
        }
        check_files(report, 2);
        check_main_output(report);
    }
    if (report.step(3, 3)) {
        check_orders(report);
    }
    return report.status();
}
