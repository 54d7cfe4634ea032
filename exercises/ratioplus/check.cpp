// Checks the exercise in main.cpp: r + s in lowest terms, in the sum's own
// fields, the sign on the numerator, zeros kept, and the left operand never
// written, over a table of cases that teach, then a sweep of sums against an
// exact reference; and, read as code, operator+ and Ratio's two fields as
// they were and main as the task leaves it. From the project's root:
//   g++ -std=c++98 -g -Wall -Wextra -Wpedantic -fsanitize=undefined
//       -fsanitize-undefined-trap-on-error exercises/ratioplus/check.cpp
//       && ./a.out
#include "../check.h"

// The exercise's file, with its main renamed, so its Ratio is checked as it
// stands; -DEXERCISE_MAIN='"solution/main.cpp"' checks the solution instead.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#define main exercise_main
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)
#undef main

#include <string>

namespace {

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

} // namespace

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
                            {1, 46337},  {-101, 1}};
    const size_t count = sizeof large / sizeof large[0];
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < count; ++j) {
            sums.add(large[i][0], large[i][1], large[j][0], large[j][1]);
        }
    }
    sums.report("sums of larger values");
}

int main()
{
    Report report("ratioplus");
    const bool plain = check_files(report);
    const int files_failed = report.failures();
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
    if (report.failures() == files_failed) {
        check_sweep(report, plain);
    }

    report.doing("Ratio(2, -4)");
    const std::string kept = held(Ratio(2, -4), plain);
    report.check(kept == "2/-4", "Ratio(2, -4) holds " + kept + ", not 2/-4",
                 "The constructor still keeps what it is given: reduce only "
                 "the sum, in operator+.");
    check_output(report, exercise_main, "1/2\n-1/6\n0/1\n1/0\n");
    return report.status();
}
