// Checks the exercise in main.cpp: r + s in lowest terms, in the sum's own
// fields, the sign on the numerator, zeros kept, and the left operand never
// written, over a table of cases that teach, then a sweep of sums against an
// exact reference; and, read as code, operator+ and Ratio's two fields as
// they were and main as the task leaves it. From the project's root:
//   g++ -std=c++98 -g -Wall -Wextra -Wpedantic -fsanitize=undefined
//       -fsanitize-undefined-trap-on-error exercises/ratioplus/check.cpp
//       && ./a.out
#include "../check/before.h"

// The exercise's file, first, as the compiler reads it alone, so that its
// Ratio is checked as it stands; -DEXERCISE_MAIN='"solution/main.cpp"'
// checks the solution instead.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)

#include "../check.h"

#include <string>

// Stands in for a gcd not written yet: a qualified name, ::gcd, looks in a
// namespace named by a using-directive only if the global namespace
// declares no gcd itself.
namespace not_written {
struct Missing {};
template <typename T> Missing gcd(T /*a*/, T /*b*/) { return Missing(); }
} // namespace not_written
using namespace not_written;

namespace {

// Whether ::gcd(a, b) on two ints gives an int, and so can be tried.
struct GcdFits {
    static Yes of_int(int);
    static No of_int(not_written::Missing);
    template <class T>
    static Yes
    test(char (*)[sizeof(of_int(::gcd(make<T>(), make<T>()))) == sizeof(Yes)]);
    template <class T> static No test(...);
    static const bool value = sizeof(test<int>(0)) == sizeof(Yes);
};

// Whether &::gcd, with no type to choose by, names the one function int
// gcd(int a, int b): not a template, an overload, or a form of its own that
// ::gcd(a, b) on ints would call as well.
struct GcdAddress {
    template <class F> static F of(F);
    // Of any other form, no type, which sizeof cannot take.
    static Yes int_gcd(int (*)(int, int));
    static void int_gcd(...);
};

template <class A> struct OneIntGcd {
    template <class T>
    static Yes test(char (*)[sizeof(T::int_gcd(T::of(&::gcd)))]);
    template <class T> static No test(...);
    static const bool value = sizeof(test<A>(0)) == sizeof(Yes);
};

template <bool fits> struct TryGcd {
    template <class T> static T of(T /*a*/, T /*b*/) { return -1; }
};

template <> struct TryGcd<true> {
    template <class T> static T of(T a, T b) { return ::gcd(a, b); }
};

struct SumCase {
    int xnum, xden, ynum, yden;
    const char* sum;
    const char* hint;
};

// Each sum as cross-multiplying gives it, in the comment, and reduced, with
// the mistake it is there for.
const SumCase sum_cases[] = {
    // 8/16: not reduced at all
    {1, 4, 1, 4, "1/2", "Divide both by their greatest common divisor."},
    // 17/12: a sum in lowest terms changed
    {3, 4, 2, 3, "17/12", "A sum in lowest terms already stays as it is."},
    // 9/18: divided by a small factor only
    {1, 6, 1, 3, "1/2",
     "Divide by the greatest common divisor, here 9, not by 2 alone."},
    // 18/9: a whole number's denominator dropped
    {2, 3, 4, 3, "2/1", "A whole number keeps its denominator 1."},
    // 6/8: a zero on the right answered with the other operand
    {6, 8, 0, 1, "3/4", "Adding zero still gives a sum in lowest terms."},
    // 4/8: a zero on the left answered with the other operand
    {0, 2, 2, 4, "1/2", "Adding zero still gives a sum in lowest terms."},
    // 1/-6: the sign left on the denominator
    {1, -2, 1, 3, "-1/6",
     "A negative denominator gives its sign to the numerator."},
    // -1/-6: two signs, one on each operand
    {1, 2, 1, -3, "1/6", "Two minus signs cancel: -1/-6 is 1/6."},
    // -7/-9: two signs, both on one operand
    {-7, -9, 0, 1, "7/9", "Two minus signs cancel: -7/-9 is 7/9."},
    // -2/4: a numerator's sign lost
    {-1, 2, 0, 1, "-1/2", "A negative numerator keeps its sign."},
    // 0/4: a zero kept over its denominator
    {1, 2, -1, 2, "0/1", "Zero is 0/1, whatever its denominator."},
    // 0/-4: a zero's sign kept
    {1, -2, 1, 2, "0/1",
     "Zero is 0/1, whatever its denominator, with no minus sign."},
    // 2/0: a zero denominator divided away
    {1, 0, 1, 2, "1/0",
     "A zero denominator stays 0, and the numerator keeps only its sign."},
    // -6/0: the same, with a sign
    {-3, 0, 1, 2, "-1/0",
     "A zero denominator stays 0, and the numerator keeps only its sign."},
    // 0/0: a division by the divisor 0
    {0, 0, 1, 2, "0/0",
     "0/0 stays 0/0: nothing divides it, and dividing by 0 stops the "
     "program."},
};

int reference_gcd(int a, int b)
{
    while (b != 0) {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// The sum as the README's rule gives it, worked out apart from the answer.
std::string reference_sum(int xnum, int xden, int ynum, int yden)
{
    int num = xnum * yden + xden * ynum;
    int den = xden * yden;
    const int divisor = reference_gcd(std::abs(num), std::abs(den));
    if (divisor != 0) {
        num /= divisor;
        den /= divisor;
    }
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return text_of(num, den);
}

// What to change, from the fields NUM and DEN of a wrong sum: their common
// divisor, or the sign on the denominator.
std::string hint_for(int num, int den)
{
    const int divisor = reference_gcd(std::abs(num), std::abs(den));
    if (divisor > 1) {
        std::ostringstream hint;
        hint << num << " and " << den << " still have the common divisor "
             << divisor
             << ": divide by the greatest common divisor, whatever its "
                "factors.";
        return hint.str();
    }
    if (den < 0) {
        return "A negative denominator gives its sign to the numerator.";
    }
    return "Cross-multiply as before, then divide both numbers by the same "
           "divisor.";
}

// What a Ratio holds: its fields, read as they lie, when they are PLAIN,
// exactly its two ints in their order, else what it prints.
std::string held(const Ratio& value, bool plain)
{
    if (!plain) {
        return printed(value);
    }
    int fields[2] = {0, 0};
    std::memcpy(fields, &value, sizeof fields);
    return text_of(fields[0], fields[1]);
}

// What a sum gave: the sum, what its print wrote, what the operands held
// after it, and whether the call changed that.
// Always made whole, as an aggregate.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct Summed {
    std::string sum;
    std::string prints;
    std::string operands;
    bool changed;
};

// x + y on operands in memory that is read-only for the call, so that a
// write into the left operand is seen however brief (the right is copied
// into the call); PLAIN, as held() takes it.
Summed sum_of(int xnum, int xden, int ynum, int yden, bool plain)
{
    const Operand<Ratio> x(0, Ratio(xnum, xden));
    const Operand<Ratio> y(1, Ratio(ynum, yden));
    const std::string before = held(*x, plain) + " and " + held(*y, plain);
    operands_read_only(true);
    const Ratio result = *x + *y;
    operands_read_only(false);
    const std::string after = held(*x, plain) + " and " + held(*y, plain);
    Summed summed = {held(result, plain), printed(result), after,
                     after != before};
    return summed;
}

// Sums x + y, and checks the sum and that neither operand changed; only the
// first failure of each is told, then how many more there were.
class Sums
{
public:
    Sums(Report& report, bool plain)
        : _report(report), _plain(plain), _tried(0), _wrong_count(0),
          _changed_count(0)
    {
    }

    void add(int xnum, int xden, int ynum, int yden)
    {
        const std::string x_text = text_of(xnum, xden);
        const std::string y_text = text_of(ynum, yden);
        _report.doing(x_text + " + " + y_text);
        const Summed summed = sum_of(xnum, xden, ynum, yden, _plain);
        const std::string& got = summed.sum;
        const std::string want = reference_sum(xnum, xden, ynum, yden);
        ++_tried;
        if (got != want && _wrong.empty()) {
            _wrong = x_text + " + " + y_text + " gave " + got + ", not " + want;
            int num = 0;
            int den = 0;
            char slash = '\0';
            std::istringstream fields(got);
            fields >> num >> slash >> den;
            _wrong_hint = hint_for(num, den);
        }
        _wrong_count += got != want ? 1 : 0;
        if (summed.changed && _changed.empty()) {
            _changed = x_text + " + " + y_text + " changed its operands to " +
                       summed.operands;
        }
        _changed_count += summed.changed ? 1 : 0;
    }

    // Tells the first failures, with what set of sums they came from.
    void report(const std::string& set)
    {
        std::ostringstream of;
        of << ", and " << _wrong_count - 1 << " more of the " << _tried << " "
           << set << " are wrong";
        _report.check(_wrong.empty(),
                      _wrong + (_wrong_count > 1 ? of.str() : ""), _wrong_hint);
        _report.check(_changed.empty(), _changed,
                      "Reduce the sum, temp, not the operands.");
        _tried = 0;
        _wrong.clear();
        _changed.clear();
        _wrong_count = 0;
        _changed_count = 0;
    }

private:
    Report& _report;
    bool _plain;
    int _tried;
    int _wrong_count;
    int _changed_count;
    std::string _wrong;
    std::string _wrong_hint;
    std::string _changed;
};

// The form operator+ has in the starting point, which the task keeps.
typedef Ratio (Ratio::*Plus)(Ratio);

template <class R> struct HasPlus {
    // A member of type Plus, named as a template's argument, which takes no
    // conversion. clang-format reads operator+> as a comparison.
    // clang-format off
    template <Plus> struct Is {};
    template <class T> static Yes test(Is<&T::operator+>*);
    // clang-format on
    template <class T> static No test(...);
    static const bool value = sizeof(test<R>(0)) == sizeof(Yes);
};

// The checks of the files, read as the compiler reads them; true if the
// check may read a Ratio's fields.
bool check_files(Report& report)
{
    Exercise exercise(report, "ratioplus", __FILE__, EXERCISE_MAIN);
    exercise.kept(std::vector<std::string>(), "");
    exercise.nothing_added("main.cpp");
    const Source file = exercise.file("main.cpp");
    const Source solution = exercise.solution("main.cpp");
    if (!file.read(report) || !solution.read(report)) {
        return false;
    }
    exercise.same_directives(file, solution);
    const bool plain = check_fields(report, file, sizeof(Ratio));

    report.check(HasPlus<Ratio>::value,
                 "operator+ is no longer Ratio operator+(Ratio y), a member "
                 "of Ratio",
                 "Keep the operator as the starting point declares it: the "
                 "task changes what it computes, not how it is called.");

    check_main(report, file, main_of(file), main_of(solution),
               "the starting point has it",
               "The task changes operator+, and main prints its sums as "
               "before. To see what changed: git diff "
               "exercises/ratioplus/main.cpp");
    return plain;
}

// The sweep, then the larger values.
void check_sweep(Report& report, bool plain)
{
    Sums sums(report, plain);
    // Every fraction of numerator and denominator from -7 to 7, primes,
    // negatives and zeros, added to every other, the smallest first.
    const int values[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7};
    const size_t n = sizeof values / sizeof values[0];
    for (size_t i = 0; i < n * n * n * n; ++i) {
        sums.add(values[i / (n * n * n)], values[i / (n * n) % n],
                 values[i / n % n], values[i % n]);
    }
    sums.report("sums of fractions with numbers from -7 to 7");

    // Larger values, whose divisors hold primes above 100 and high powers,
    // and magnitudes far apart; every cross product, and every sum of two,
    // fits an int.
    const int large[][2] = {{1, 22},     {3, 26},      {7, 13},     {6, 13},
                            {11, 121},   {1000, 3000}, {-999, 333}, {1, 30030},
                            {-30030, 7}, {46337, 2},   {1, 32768},  {1, 202},
                            {1, 46337},  {-101, 1},    {1, 46340}};
    const size_t count = sizeof large / sizeof large[0];
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < count; ++j) {
            sums.add(large[i][0], large[i][1], large[j][0], large[j][1]);
        }
    }
    sums.report("sums of larger values");

    // A common prime above 46340, which trial division up to the root of
    // the largest int misses; and consecutive Fibonacci numbers, whose
    // Euclid takes the most steps of all numbers so large.
    sums.add(46349, 46349, 1, 2);
    sums.add(-2 * 46351, 46351, 1, 3);
    sums.add(1134903170, 701408733, 0, 1);
    sums.add(0, 1, 701408733, 1134903170);
    sums.add(1836311903, 1134903170, 0, -1);
    sums.report("sums with a large common prime or a long chain of Euclid's "
                "steps");
}

struct GcdCase {
    int a, b, gcd;
    const char* hint;
};

// Step 1: gcd, by Euclid's algorithm. Each case, and the mistake it is
// there for.
void check_gcd(Report& report)
{
    report.doing("the form of gcd");
    if (!GcdFits::value) {
        report.check(false, "there is no gcd(a, b) yet that gives an int",
                     "Write int gcd(int a, int b) above the class: the "
                     "README's step 1 says what it gives.");
        return;
    }
    report.check(OneIntGcd<GcdAddress>::value,
                 "gcd is not the one function int gcd(int a, int b): it has "
                 "another form, a second gcd beside it, or is a template",
                 "Write it as step 1 asks: one function of two ints that "
                 "gives an int, int gcd(int a, int b).");
    const char* const zero_hint =
        "gcd(a, 0) is a: every number divides 0. Only gcd(0, 0) is 0.";
    const char* const steps_hint =
        "Repeat Euclid's step until the remainder is 0, however many steps "
        "that takes.";
    const GcdCase cases[] = {
        {8, 16, 8, "Divide by the greatest common divisor, 8, not a smaller."},
        {16, 8, 8, "Either order gives the same divisor."},
        {17, 12, 1, "Numbers with no common factor have the divisor 1."},
        {9, 9, 9, "A number's divisor with itself is the number."},
        {5, 0, 5, zero_hint},
        {0, 5, 5, zero_hint},
        {0, 0, 0, zero_hint},
        // a common prime above 46340, which trial division up to the root
        // of the largest int misses
        {3 * 46349, 2 * 46349, 46349,
         "Look for divisors of any size: Euclid's algorithm finds them all."},
        // consecutive Fibonacci numbers: Euclid's longest chains
        {1836311903, 1134903170, 1, steps_hint},
        {701408733, 1134903170, 1, steps_hint},
        {2147483647, 2147483646, 1, steps_hint},
        {2147483647, 2147483647, 2147483647, steps_hint},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        std::ostringstream call;
        call << "gcd(" << cases[i].a << ", " << cases[i].b << ")";
        report.doing(call.str());
        const int got = TryGcd<GcdFits::value>::of(cases[i].a, cases[i].b);
        std::ostringstream said;
        said << call.str() << " gave " << got << ", not " << cases[i].gcd;
        report.check(got == cases[i].gcd, said.str(), cases[i].hint);
    }
}

// The form operator- should have: operator+'s.
typedef Ratio (Ratio::*Minus)(Ratio);

template <class R> struct HasMinus {
    // A space keeps operator- > apart from operator->.
    // clang-format off
    template <Minus> struct Is {};
    template <class T> static Yes test(Is<&T::operator- >*);
    // clang-format on
    template <class T> static No test(...);
    static const bool value = sizeof(test<R>(0)) == sizeof(Yes);
};

template <bool there, class R = Ratio> struct Differences {
    static void check(Report& report, bool /*plain*/)
    {
        report.check(false,
                     "Ratio has no operator- yet of operator+'s form, Ratio "
                     "operator-(Ratio y)",
                     "Declare it in the class as operator+ is, and define it "
                     "after the class; the README's step 3 has a hint.");
    }
};

template <class R> struct Differences<true, R> {
    static void check(Report& report, bool plain)
    {
        const int values[][2] = {{1, 4},     {3, 4},     {1, -2},  {0, 1},
                                 {-7, 9},    {1, 0},     {0, 0},   {2, 6},
                                 {1, 46340}, {46337, 2}, {-101, 1}};
        const size_t count = sizeof values / sizeof values[0];
        std::string wrong;
        int wrong_count = 0;
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = 0; j < count; ++j) {
                const int xnum = values[i][0];
                const int xden = values[i][1];
                const int ynum = values[j][0];
                const int yden = values[j][1];
                const std::string call =
                    text_of(xnum, xden) + " - " + text_of(ynum, yden);
                report.doing(call);
                const Operand<R> x(0, R(xnum, xden));
                const Operand<R> y(1, R(ynum, yden));
                operands_read_only(true);
                const R result = (*x).operator-(*y);
                operands_read_only(false);
                const std::string got = held(result, plain);
                const std::string want = reference_sum(xnum, xden, -ynum, yden);
                if (got != want) {
                    if (wrong.empty()) {
                        wrong = call + " gave " + got + ", not " + want;
                    }
                    ++wrong_count;
                }
            }
        }
        std::ostringstream more;
        more << ", and " << wrong_count - 1 << " more of the " << count * count
             << " differences are wrong";
        report.check(wrong.empty(), wrong + (wrong_count > 1 ? more.str() : ""),
                     "a/b - c/d is a/b + (-c)/d, in lowest terms as the sum "
                     "is, by the same rule.");
    }
};

// Step 2: the table's sums, then the sweep, and the constructor as it was.
void check_sums(Report& report, bool plain)
{
    const int failed_before = report.failures();
    for (size_t i = 0; i < sizeof sum_cases / sizeof sum_cases[0]; ++i) {
        const SumCase& c = sum_cases[i];
        const std::string x_text = text_of(c.xnum, c.xden);
        const std::string y_text = text_of(c.ynum, c.yden);
        report.doing(x_text + " + " + y_text);
        const Summed summed = sum_of(c.xnum, c.xden, c.ynum, c.yden, plain);
        report.check(summed.sum == c.sum,
                     x_text + " + " + y_text + " gave " + summed.sum +
                         ", not " + c.sum,
                     c.hint);
        report.check(summed.prints == summed.sum,
                     x_text + " + " + y_text + " gave " + summed.sum +
                         ", which print shows as " + summed.prints,
                     "Reduce the sum itself, in operator+: print shows the "
                     "fields as they are.");
        report.check(!summed.changed,
                     x_text + " + " + y_text + " changed its operands to " +
                         summed.operands,
                     "Reduce the sum, temp, not the operands.");
    }
    // The table's lessons first; until they pass, the sweep would say the
    // same again.
    if (report.failures() == failed_before) {
        check_sweep(report, plain);
    }

    report.doing("Ratio(2, -4)");
    const std::string kept = held(Ratio(2, -4), plain);
    report.check(kept == "2/-4", "Ratio(2, -4) holds " + kept + ", not 2/-4",
                 "The constructor still keeps what it is given: reduce only "
                 "the sum, in operator+.");
}

} // namespace

int run_check()
{
    Report report("ratioplus", __FILE__);
    bool plain = false;
    if (report.step(1, 3)) {
        check_gcd(report);
        plain = check_files(report);
        // Until step 2 begins, main prints the sums unreduced; after, step 2
        // checks what it prints.
        report.doing("1/4 + 1/4");
        if (sum_of(1, 4, 1, 4, plain).prints == "8/16") {
            check_output(report, call_main, "8/16\n1/-6\n0/4\n2/0\n");
        }
    }
    if (report.step(2, 3)) {
        check_sums(report, plain);
        check_output(report, call_main, "1/2\n-1/6\n0/1\n1/0\n");
    }
    if (report.step(3, 3)) {
        Differences<HasMinus<Ratio>::value>::check(report, plain);
    }
    return report.status();
}
