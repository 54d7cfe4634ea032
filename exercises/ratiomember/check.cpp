// Checks the exercise in main.cpp: sum called on a const Ratio, its operand
// taken by const reference, both operands left as they were, and the sums it
// gives. From the project's root:
//   g++ -std=c++98 -g exercises/ratiomember/check.cpp && ./a.out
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

// The form sum should have: a const member whose operand is a const Ratio&.
typedef Ratio (Ratio::*ConstSum)(const Ratio&) const;

// Whether Ratio has a sum of the form Form, among however many sums it has;
// asked so, a wrong form or a second sum is told, not a compile error.
template <class Form> struct HasSum {
    template <class R>
    static Yes test(char (*)[sizeof(static_cast<Form>(&R::sum))]);
    template <class R> static No test(...);
    static const bool value = sizeof(test<Ratio>(0)) == sizeof(Yes);
};

struct SumCase {
    int xnum, xden, ynum, yden;
    const char* sum;
};

// Only this one calls sum, and only once the right form is there: a partial
// specialization, so that the call is compiled only then.
template <bool right_form, class R = Ratio> struct Calls {
    static void check(Report& /*report*/) {}
};

template <class R> struct Calls<true, R> {
    static const char* arithmetic_hint()
    {
        return "Keep the arithmetic as it was: a/b + c/d = (ad + bc)/bd, not "
               "reduced.";
    }

    static const char* unchanged_hint()
    {
        return "A const member promises to leave *this alone, and a const "
               "reference its operand: mutable and const_cast get round the "
               "compiler's check, not the promise. Build the result in temp, "
               "and change neither operand.";
    }

    // Calls x.sum(y) on operands that are const to sum but not in themselves,
    // so that a change made behind const is seen, and checks the result and
    // both operands after the call.
    static void check_call(Report& report, ConstSum sum, const SumCase& c,
                           bool itself = false)
    {
        const std::string x_text = text_of(c.xnum, c.xden);
        const std::string y_text = itself ? "itself" : text_of(c.ynum, c.yden);
        const std::string call =
            "const " + x_text + " .sum(const " + y_text + ")";
        report.doing(call);
        Ratio x_value(c.xnum, c.xden);
        Ratio y_value(c.ynum, c.yden);
        const Ratio& x = x_value;
        const Ratio& y = itself ? x : y_value;
        const std::string got = printed((x.*sum)(y));
        const std::string x_after = printed(x);
        const std::string y_after = printed(y);
        if (x_after != x_text || (!itself && y_after != y_text)) {
            report.check(false,
                         call + " changed its operands to " + x_after +
                             (itself ? "" : " and " + y_after),
                         unchanged_hint());
        } else {
            report.check(got == c.sum, call + " gave " + got + ", not " + c.sum,
                         itself
                             ? "Read both operands before you build the result."
                             : arithmetic_hint());
        }
    }

    static void check(Report& report)
    {
        // The sum is still cross-multiplied and never reduced.
        static const SumCase sum_cases[] = {
            {3, 4, 2, 3, "17/12"}, {2, 3, 3, 4, "17/12"}, {1, 4, 1, 4, "8/16"},
            {1, -2, 1, 2, "0/-4"}, {1, 0, 1, 2, "2/0"},   {0, 1, 5, 1, "5/1"},
        };
        const ConstSum sum = static_cast<ConstSum>(&R::sum);
        for (size_t i = 0; i < sizeof sum_cases / sizeof sum_cases[0]; ++i) {
            check_call(report, sum, sum_cases[i]);
        }
        if (!report.failed()) {
            const SumCase half = {1, 2, 1, 2, "4/4"};
            check_call(report, sum, half, true);
        }
        report.doing("Ratio(1, 4).sum(Ratio(1, 3))");
        const std::string from_temporaries = printed((R(1, 4).*sum)(R(1, 3)));
        report.check(from_temporaries == "7/12",
                     "Ratio(1, 4).sum(Ratio(1, 3)) gave " + from_temporaries +
                         ", not 7/12",
                     arithmetic_hint());
    }
};

// Each wrong form that a sum may have, and what it is told.
struct WrongForm {
    bool there;
    const char* what;
    const char* hint;
};

} // namespace

int main()
{
    Report report("ratiomember");
    const WrongForm wrong_forms[] = {
        {HasSum<Ratio (Ratio::*)(Ratio)>::value,
         "sum cannot be called on a const Ratio: it is not a const member, "
         "and it copies its operand",
         "Two changes: where does a member function promise to leave *this "
         "alone, and how is an operand shared instead of copied? The "
         "README's \"More help\" shows the code."},
        {HasSum<Ratio (Ratio::*)(Ratio) const>::value,
         "sum is const now, but still takes its operand by value, as a copy",
         "Share the operand instead of copying it, and promise not to change "
         "it."},
        {HasSum<Ratio (Ratio::*)(const Ratio&)>::value,
         "sum takes a const reference, but a const Ratio still cannot call "
         "it: sum itself is not const",
         "A member promises to leave *this alone with a word after its "
         "parameter list."},
        {HasSum<Ratio (Ratio::*)(Ratio&) const>::value,
         "sum takes its operand by a reference that is not const, so "
         "r.sum(s) does not compile for a const s or a temporary",
         "Make it a reference that promises not to change the operand."},
        {HasSum<Ratio (Ratio::*)(Ratio&)>::value,
         "sum is not const, and takes its operand by a reference that is not "
         "const",
         "Both operands should be const to sum: *this, with a word after the "
         "parameter list, and the operand, as a const reference."},
        {HasSum<const Ratio& (Ratio::*)(const Ratio&) const>::value ||
             HasSum<Ratio& (Ratio::*)(const Ratio&) const>::value,
         "sum returns a reference, but the sum is a new value, which ends "
         "with the call if it is a local",
         "Return a Ratio by value, as before."},
    };
    const size_t forms = sizeof wrong_forms / sizeof wrong_forms[0];
    bool other_sum = false;
    for (size_t i = 0; i < forms; ++i) {
        other_sum = other_sum || wrong_forms[i].there;
    }
    const bool right_form = HasSum<ConstSum>::value;
    report.doing("the form of sum");
    if (right_form && other_sum) {
        report.check(false, "Ratio has more than one sum",
                     "Keep one, the const member that takes a const "
                     "reference: the other is still there for the calls "
                     "that it fits.");
    } else if (!right_form) {
        bool told = false;
        for (size_t i = 0; i < forms; ++i) {
            if (wrong_forms[i].there && !told) {
                report.check(false, wrong_forms[i].what, wrong_forms[i].hint);
                told = true;
            }
        }
        report.check(told,
                     "sum is not a const member that takes a const Ratio& and "
                     "returns a Ratio",
                     "Keep its name and its result, a Ratio returned by "
                     "value; change how it takes its operand, and make it "
                     "const.");
    }
    Calls<HasSum<ConstSum>::value>::check(report);
    // With another form, main may not even run as it should.
    if (right_form) {
        check_output(report, exercise_main, "17/12\n");
    }
    return report.status();
}
