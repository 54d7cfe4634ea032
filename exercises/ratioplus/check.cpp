// Checks the exercise in main.cpp: r + s in lowest terms, the sign on the
// numerator, zeros kept, and the operands left alone, over a table of cases
// that teach, then a sweep of sums against an exact reference. From the
// project's root:
//   g++ -std=c++98 -g exercises/ratioplus/check.cpp && ./a.out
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

// Each sum as cross-multiplying gives it, in the comment, and reduced.
const SumCase sum_cases[] = {
    // 8/16
    {1, 4, 1, 4, "1/2", "Divide both by their greatest common divisor."},
    // 17/12
    {3, 4, 2, 3, "17/12", "A sum in lowest terms already stays as it is."},
    // 9/18
    {1, 6, 1, 3, "1/2",
     "Divide by the greatest common divisor, here 9, not by 2 alone."},
    // 18/9
    {2, 3, 4, 3, "2/1", "A whole number keeps its denominator 1."},
    // 6/8
    {6, 8, 0, 1, "3/4", "Adding zero still gives a sum in lowest terms."},
    // 1/-6
    {1, -2, 1, 3, "-1/6",
     "A negative denominator gives its sign to the numerator."},
    // -7/-9
    {-7, -9, 0, 1, "7/9", "Two minus signs cancel: -7/-9 is 7/9."},
    // -2/4
    {-1, 2, 0, 1, "-1/2", "A negative numerator keeps its sign."},
    // 0/4
    {1, 2, -1, 2, "0/1", "Zero is 0/1, whatever its denominator."},
    // 0/-4
    {1, -2, 1, 2, "0/1",
     "Zero is 0/1, whatever its denominator, with no minus sign."},
    // 2/0
    {1, 0, 1, 2, "1/0",
     "A zero denominator stays 0, and the numerator keeps only its sign."},
    // -6/0
    {-3, 0, 1, 2, "-1/0",
     "A zero denominator stays 0, and the numerator keeps only its sign."},
    // 0/0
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

// What to change, read from a wrong sum: its numbers' common divisor, or
// the sign on its denominator.
std::string hint_for(const std::string& got)
{
    std::istringstream text(got);
    int num = 0;
    int den = 0;
    char slash = '\0';
    if (text >> num >> slash >> den && slash == '/') {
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
    }
    return "Cross-multiply as before, then divide both numbers by the same "
           "divisor.";
}

// Sums x + y, and checks the sum and that neither operand changed; only the
// first failure of each is told, then how many more there were.
class Sums
{
public:
    explicit Sums(Report& report)
        : _report(report), _tried(0), _wrong_count(0), _changed_count(0)
    {
    }

    void add(int xnum, int xden, int ynum, int yden)
    {
        const std::string x_text = text_of(xnum, xden);
        const std::string y_text = text_of(ynum, yden);
        _report.doing(x_text + " + " + y_text);
        Ratio x(xnum, xden);
        Ratio y(ynum, yden);
        const std::string got = printed(x + y);
        const std::string want = reference_sum(xnum, xden, ynum, yden);
        ++_tried;
        if (got != want && _wrong.empty()) {
            _wrong = x_text + " + " + y_text + " gave " + got + ", not " + want;
            _wrong_hint = hint_for(got);
        }
        _wrong_count += got != want ? 1 : 0;
        const std::string x_after = printed(x);
        const std::string y_after = printed(y);
        if ((x_after != x_text || y_after != y_text) && _changed.empty()) {
            _changed = x_text + " + " + y_text + " changed its operands to " +
                       x_after + " and " + y_after;
        }
        _changed_count += x_after != x_text || y_after != y_text ? 1 : 0;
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
    int _tried;
    int _wrong_count;
    int _changed_count;
    std::string _wrong;
    std::string _wrong_hint;
    std::string _changed;
};

} // namespace

// The sweep, then the larger values.
void check_sweep(Report& report)
{
    Sums sums(report);
    // Every fraction of numerator and denominator from -7 to 7, primes,
    // negatives and zeros, added to every other, the smallest first.
    const int values[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7};
    const size_t n = sizeof values / sizeof values[0];
    for (size_t i = 0; i < n * n * n * n; ++i) {
        sums.add(values[i / (n * n * n)], values[i / (n * n) % n],
                 values[i / n % n], values[i % n]);
    }
    sums.report("sums of fractions with numbers from -7 to 7");

    // Larger values, whose divisors hold primes above 10 and high powers;
    // every cross product fits an int.
    const int large[][2] = {{1, 22},     {3, 26},      {7, 13},     {6, 13},
                            {11, 121},   {1000, 3000}, {-999, 333}, {1, 30030},
                            {-30030, 7}, {46337, 2},   {1, 32768}};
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
    for (size_t i = 0; i < sizeof sum_cases / sizeof sum_cases[0]; ++i) {
        const SumCase& c = sum_cases[i];
        const std::string x_text = text_of(c.xnum, c.xden);
        const std::string y_text = text_of(c.ynum, c.yden);
        report.doing(x_text + " + " + y_text);
        Ratio x(c.xnum, c.xden);
        Ratio y(c.ynum, c.yden);
        const std::string got = printed(x + y);
        report.check(got == c.sum,
                     x_text + " + " + y_text + " gave " + got + ", not " +
                         c.sum,
                     c.hint);
        report.check(printed(x) == x_text && printed(y) == y_text,
                     x_text + " + " + y_text + " changed its operands to " +
                         printed(x) + " and " + printed(y),
                     "Reduce the sum, temp, not the operands.");
    }
    // The table's lessons first; until they pass, the sweep would say the
    // same again.
    if (!report.failed()) {
        check_sweep(report);
    }

    const std::string kept = printed(Ratio(2, -4));
    report.check(kept == "2/-4", "Ratio(2, -4) printed " + kept + ", not 2/-4",
                 "The constructor still keeps what it is given: reduce only "
                 "the sum, in operator+.");
    check_output(report, exercise_main, "1/2\n-1/6\n0/1\n1/0\n");
    return report.status();
}
