// Checks the exercise in main.cpp: sum called on a const Ratio, its operand
// taken by const reference, neither operand written during the call, and the
// sums it gives; and, read as code, Ratio's two fields and main as the task
// leaves them. From the project's root:
//   g++ -std=c++98 -g -Wall -Wextra -Wpedantic -fsanitize=undefined
//       -fsanitize-undefined-trap-on-error exercises/ratiomember/check.cpp
//       && ./a.out
#include "../check/before.h"

// The exercise's file, first, as the compiler reads it alone, so that its
// Ratio is checked as it stands; -DEXERCISE_MAIN='"solution/main.cpp"' checks
// the solution instead.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)

#include "../check.h"

#include <string>

namespace {

// The form sum should have: a const member whose operand is a const Ratio&,
// returning a Ratio, or a const Ratio, which is as right.
typedef Ratio (Ratio::*ConstSum)(const Ratio&) const;
typedef const Ratio (Ratio::*ConstResultSum)(const Ratio&) const;

// Whether Ratio has a sum, or a product, of the form Form, among however
// many it has; asked so, a wrong form or a second sum is told, not a
// compile error.
template <class Form> struct HasSum {
    template <class R>
    static Yes test(char (*)[sizeof(static_cast<Form>(&R::sum))]);
    template <class R> static No test(...);
    static const bool value = sizeof(test<Ratio>(0)) == sizeof(Yes);
};

template <class Form> struct HasProduct {
    template <class R>
    static Yes test(char (*)[sizeof(static_cast<Form>(&R::product))]);
    template <class R> static No test(...);
    static const bool value = sizeof(test<Ratio>(0)) == sizeof(Yes);
};

// Whether Ratio has one sum, or one product, whatever its form: &Ratio::sum,
// with no type to choose by, names one function, not an overload or a
// template.
template <class R> struct OneSum {
    template <class T, class A>
    static Yes test(char (*)[sizeof(A::of(&T::sum))]);
    template <class T, class A> static No test(...);
    static const bool value = sizeof(test<R, Address>(0)) == sizeof(Yes);
};

template <class R> struct OneProduct {
    template <class T, class A>
    static Yes test(char (*)[sizeof(A::of(&T::product))]);
    template <class T, class A> static No test(...);
    static const bool value = sizeof(test<R, Address>(0)) == sizeof(Yes);
};

struct SumCase {
    int xnum, xden, ynum, yden;
    const char* sum;
};

// The sum is still cross-multiplied and never reduced. Each case, and the
// mistake it is there for.
const SumCase sum_cases[] = {
    // main's own sum
    {3, 4, 2, 3, "17/12"},
    // the operands' parts mixed up: the same sum the other way round
    {2, 3, 3, 4, "17/12"},
    // a sum that reduces
    {1, 4, 1, 4, "8/16"},
    // a sign dropped, or moved to the numerator, on either operand
    {1, -2, 1, 2, "0/-4"},
    {-1, 2, 1, 3, "-1/6"},
    {1, 2, -1, 3, "1/6"},
    {1, 2, 1, -3, "-1/-6"},
    // a zero denominator dodged
    {1, 0, 1, 2, "2/0"},
    // a zero on either side answered with the other operand
    {0, 1, 5, 1, "5/1"},
    {0, 2, 1, 3, "2/6"},
    {1, 3, 0, 2, "2/6"},
    // a large prime, and magnitudes far apart: a shortcut through
    // smaller numbers
    {1, 46337, 1, 46337, "92674/2147117569"},
    {46340, 1, 1, 46340, "2147395601/46340"},
};

const char* const arithmetic_hint =
    "Keep the arithmetic as it was: a/b + c/d = (ad + bc)/bd, not reduced.";

// Calls x.sum(y) through SUM, of the form Form, on operands that are
// read-only for the call, so that a write into either is seen however brief,
// and checks the result and both operands after it. ITSELF: x.sum(x). NAME
// names the member, sum or product, and HINT says how to mend its result.
template <class Form>
void check_call(Report& report, Form sum, const SumCase& c, bool itself = false,
                const std::string& name = "sum",
                const char* hint = arithmetic_hint)
{
    const std::string x_text = text_of(c.xnum, c.xden);
    const std::string y_text = itself ? "itself" : text_of(c.ynum, c.yden);
    const std::string call =
        "const " + x_text + " ." + name + "(const " + y_text + ")";
    report.doing(call);
    const Operand<Ratio> x(0, Ratio(c.xnum, c.xden));
    const Operand<Ratio> y(1, Ratio(c.ynum, c.yden));
    operands_read_only(true);
    const Ratio result = ((*x).*sum)(itself ? *x : *y);
    operands_read_only(false);
    const std::string got = printed(result);
    const std::string x_after = printed(*x);
    const std::string y_after = printed(*y);
    if (x_after != x_text || (!itself && y_after != y_text)) {
        report.check(false,
                     call + " changed its operands to " + x_after +
                         (itself ? "" : " and " + y_after),
                     "A const member promises to leave *this alone, and a "
                     "const reference its operand: mutable and const_cast "
                     "get round the compiler's check, not the promise. Build "
                     "the result in temp, and change neither operand.");
    } else {
        report.check(got == c.sum, call + " gave " + got + ", not " + c.sum,
                     itself ? "Read both operands before you build the result."
                            : hint);
    }
}

// The sums of the first form there is that main could call: the right one,
// else one that a Ratio that is not const can call, so that a debugger
// stops in sum whatever its form. Each is compiled only if its form is
// there.
template <class Form, bool there = HasSum<Form>::value> struct Sums {
    static bool check(Report& /*report*/) { return false; }
};

template <class Form> struct Sums<Form, true> {
    static bool check(Report& report)
    {
        const Form sum = static_cast<Form>(&Ratio::sum);
        for (size_t i = 0; i < sizeof sum_cases / sizeof sum_cases[0]; ++i) {
            check_call(report, sum, sum_cases[i]);
        }
        return true;
    }
};

// Only the right form is asked for a sum of an operand with itself, and of
// temporaries.
template <class Form, bool right_form = HasSum<Form>::value, class R = Ratio>
struct MoreSums {
    static bool check(Report& /*report*/) { return false; }
};

template <class Form, class R> struct MoreSums<Form, true, R> {
    static bool check(Report& report)
    {
        const Form sum = static_cast<Form>(&R::sum);
        if (!report.failed()) {
            const SumCase half = {1, 2, 1, 2, "4/4"};
            check_call(report, sum, half, true);
        }
        report.doing("Ratio(1, 4).sum(Ratio(1, 3))");
        // The left operand a temporary too, kept for the call by a const
        // reference.
        const R& left = R(1, 4);
        const std::string from_temporaries = printed((left.*sum)(R(1, 3)));
        report.check(from_temporaries == "7/12",
                     "Ratio(1, 4).sum(Ratio(1, 3)) gave " + from_temporaries +
                         ", not 7/12",
                     arithmetic_hint);
        return true;
    }
};

// The products, once product has sum's form.
template <class Form, bool there = HasProduct<Form>::value, class R = Ratio>
struct Products {
    static bool check(Report& /*report*/) { return false; }
};

template <class Form, class R> struct Products<Form, true, R> {
    static bool check(Report& report)
    {
        const Form product = static_cast<Form>(&R::product);
        // The product is a/b * c/d = ac/bd, never reduced.
        const SumCase product_cases[] = {
            // main's operands
            {3, 4, 2, 3, "6/12"},
            // the operands' parts mixed up
            {2, 5, 7, 3, "14/15"},
            // signs on either side, and two minuses
            {1, -2, 1, 3, "1/-6"},
            {-3, 4, -5, 6, "15/24"},
            // a zero numerator, and a zero denominator, kept
            {0, 1, 5, 7, "0/7"},
            {1, 0, 1, 2, "1/0"},
            // the largest products an int holds
            {46340, 1, 46340, 1, "2147395600/1"},
            {1, 46340, 1, 46341, "1/2147441940"},
        };
        for (size_t i = 0; i < sizeof product_cases / sizeof product_cases[0];
             ++i) {
            check_call(report, product, product_cases[i], false, "product",
                       "Multiply the numerators and the denominators: a/b * "
                       "c/d = ac/bd, not reduced.");
        }
        return true;
    }
};

// Each wrong form that a sum may have, and what it is told.
struct WrongForm {
    bool there;
    const char* what;
    const char* hint;
};

// The main of FILE without the const that main may give r and s: the task
// leaves the rest as it is.
std::vector<Token> main_without_const(const Source& file)
{
    const std::vector<Token> body = main_of(file);
    std::vector<Token> kept;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i].text != "const") {
            kept.push_back(body[i]);
        }
    }
    return kept;
}

// The checks of the files, read as the compiler reads them.
void check_files(Report& report)
{
    Exercise exercise(report, "ratiomember", __FILE__, EXERCISE_MAIN);
    exercise.kept(std::vector<std::string>(), "");
    exercise.nothing_added("main.cpp");
    const Source file = exercise.file("main.cpp");
    const Source solution = exercise.solution("main.cpp");
    if (!file.read(report) || !solution.read(report)) {
        return;
    }
    exercise.same_directives(file, solution);

    check_fields(report, file, sizeof(Ratio));

    check_main(report, file, main_without_const(file),
               main_without_const(solution), "the task leaves it",
               "The task changes sum, and lets main make r and s const; the "
               "rest of main stays as it was. To see what changed: git diff "
               "exercises/ratiomember/main.cpp");
}

// Step 1: sum callable on a const Ratio, whatever its operand; its sums,
// and main's output, whatever its form.
void check_const_member(Report& report)
{
    check_files(report);
    const bool const_sum = HasSum<Ratio (Ratio::*)(Ratio) const>::value ||
                           HasSum<ConstSum>::value ||
                           HasSum<ConstResultSum>::value ||
                           HasSum<Ratio (Ratio::*)(Ratio&) const>::value;
    const bool other_sum = HasSum<Ratio (Ratio::*)(Ratio)>::value ||
                           HasSum<Ratio (Ratio::*)(const Ratio&)>::value ||
                           HasSum<Ratio (Ratio::*)(Ratio&)>::value;
    report.doing("the form of sum");
    if (!const_sum && HasSum<Ratio (Ratio::*)(const Ratio&)>::value) {
        report.check(false,
                     "sum takes a const reference, but a const Ratio still "
                     "cannot call it: sum itself is not const",
                     "A member promises to leave *this alone with a word "
                     "after its parameter list.");
    } else if (!const_sum && other_sum) {
        report.check(false,
                     "sum cannot be called on a const Ratio: it is not a "
                     "const member",
                     "A member function promises to leave *this alone with "
                     "a word after its parameter list. The README's \"More "
                     "help\" shows an example.");
    }
    // The first form there is, of those that return a Ratio.
    const bool by_value = Sums<ConstSum>::check(report) ||
                          Sums<ConstResultSum>::check(report) ||
                          Sums<Ratio (Ratio::*)(Ratio)>::check(report) ||
                          Sums<Ratio (Ratio::*)(Ratio) const>::check(report) ||
                          Sums<Ratio (Ratio::*)(const Ratio&)>::check(report) ||
                          Sums<Ratio (Ratio::*)(Ratio&) const>::check(report) ||
                          Sums<Ratio (Ratio::*)(Ratio&)>::check(report);
    // With another form, main may not even run as it should.
    if (by_value) {
        check_output(report, call_main, "17/12\n");
    }
}

// Step 2: the operand taken by const reference, sum's one form.
void check_const_reference(Report& report)
{
    const WrongForm wrong_forms[] = {
        {HasSum<Ratio (Ratio::*)(Ratio) const>::value,
         "sum is const now, but still takes its operand by value, as a copy",
         "Share the operand instead of copying it, and promise not to change "
         "it."},
        {HasSum<Ratio (Ratio::*)(Ratio&) const>::value,
         "sum takes its operand by a reference that is not const, so "
         "r.sum(s) does not compile for a const s or a temporary",
         "Make it a reference that promises not to change the operand."},
        {HasSum<const Ratio& (Ratio::*)(const Ratio&) const>::value ||
             HasSum<Ratio& (Ratio::*)(const Ratio&) const>::value,
         "sum returns a reference, but the sum is a new value, which ends "
         "with the call if it is a local",
         "Return a Ratio by value, as before."},
    };
    const size_t forms = sizeof wrong_forms / sizeof wrong_forms[0];
    bool other_sum = HasSum<Ratio (Ratio::*)(Ratio)>::value ||
                     HasSum<Ratio (Ratio::*)(const Ratio&)>::value ||
                     HasSum<Ratio (Ratio::*)(Ratio&)>::value;
    for (size_t i = 0; i < forms; ++i) {
        other_sum = other_sum || wrong_forms[i].there;
    }
    const bool right_form =
        HasSum<ConstSum>::value || HasSum<ConstResultSum>::value;
    report.doing("the form of sum");
    if (right_form && (other_sum || !OneSum<Ratio>::value)) {
        report.check(false,
                     "Ratio has more than one sum, or a sum that is a template",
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
    (void)(MoreSums<ConstSum>::check(report) ||
           MoreSums<ConstResultSum>::check(report));
}

// Step 3: product, a second member of sum's form.
void check_product(Report& report)
{
    report.doing("the form of product");
    const bool right_form =
        HasProduct<ConstSum>::value || HasProduct<ConstResultSum>::value;
    const bool other_form = HasProduct<Ratio (Ratio::*)(Ratio)>::value ||
                            HasProduct<Ratio (Ratio::*)(Ratio) const>::value ||
                            HasProduct<Ratio (Ratio::*)(const Ratio&)>::value ||
                            HasProduct<Ratio (Ratio::*)(Ratio&)>::value ||
                            HasProduct<Ratio (Ratio::*)(Ratio&) const>::value ||
                            // one of any other form, static among them
                            OneProduct<Ratio>::value;
    if (right_form && !OneProduct<Ratio>::value) {
        report.check(false,
                     "Ratio has more than one product, or a product that "
                     "is a template",
                     "Keep one, of sum's form: a const member that takes a "
                     "const Ratio& and returns a Ratio.");
    }
    if (!right_form) {
        report.check(false,
                     other_form ? "product is there, but not of sum's form"
                                : "Ratio has no product yet",
                     "Write a member product of the very form sum has now: a "
                     "const member that takes a const Ratio& and returns a "
                     "Ratio.");
    }
    (void)(Products<ConstSum>::check(report) ||
           Products<ConstResultSum>::check(report));
}

} // namespace

int run_check()
{
    Report report("ratiomember", __FILE__);
    if (report.step(1, 3)) {
        check_const_member(report);
    }
    if (report.step(2, 3)) {
        check_const_reference(report);
    }
    if (report.step(3, 3)) {
        check_product(report);
    }
    return report.status();
}
