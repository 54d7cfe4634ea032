// Checks the exercise in ratio.h: sum found by ordinary lookup, so that
// ::sum(r, s) and &sum compile, and the sums it gives; and, read as code,
// the declaration in ratio.h with a comment beside it, the friend and the
// two private fields kept, main.cpp and ratio.cpp as they were. From the
// project's root, in one line:
//   g++ -std=c++98 -g -Wall -Wextra -Wpedantic -fsanitize=undefined
//       -fsanitize-undefined-trap-on-error exercises/ratiofree/check.cpp
//       exercises/ratiofree/ratio.cpp && ./a.out
#include "../check/before.h"

// The exercise's main.cpp, which includes the ratio.h beside it, first, as
// the compiler reads it alone; -DEXERCISE_MAIN='"solution/main.cpp"' checks the
// solution instead.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)

#include "../check.h"

#include <string>

// Stands in for a sum, or a product, that ordinary lookup cannot see. A
// qualified name,
// ::sum, looks in a namespace named by a using-directive only if the global
// namespace declares no sum itself; so &::sum is this function's address
// until ratio.h declares sum outside the class, and a compile error never.
namespace hidden {
struct NotVisible {};
void sum(NotVisible /*x*/) {}
void product(NotVisible /*x*/) {}
} // namespace hidden
using namespace hidden;

// Whether &::sum, or &::product, with no type to choose by, names one
// function, as &sum does once ratio.h declares the friend's sum, and no
// other, outside the class.
template <class A> struct OneSum {
    template <class T> static Yes test(char (*)[sizeof(T::of(&::sum))]);
    template <class T> static No test(...);
    static const bool value = sizeof(test<A>(0)) == sizeof(Yes);
};

template <class A> struct OneProduct {
    template <class T> static Yes test(char (*)[sizeof(T::of(&::product))]);
    template <class T> static No test(...);
    static const bool value = sizeof(test<A>(0)) == sizeof(Yes);
};

namespace {

// Tells a NAME that ordinary lookup finds more than once: &NAME, with no
// type to choose by, does not compile, whichever of them the check chose.
void check_one(Report& report, bool one, const std::string& name,
               const std::string& form)
{
    report.doing("&" + name);
    report.check(one,
                 "&" + name + " does not compile: ::" + name +
                     " finds more than one " + name + ", so &" + name +
                     " needs a type to choose by",
                 "Declare only " + form +
                     " outside the class: another function of the same "
                     "name, or a template, makes the name an overload.");
}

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

const char* const move_it =
    "Move the declaration into ratio.h, after the class, where every file "
    "that includes ratio.h sees it.";

// Where NAME is declared, not defined, in FILE outside any class or
// function, however it is spelt (Ratio sum(...), Ratio (sum)(...), through
// a typedef, extern): the first token of a statement outside all braces
// that names it and ends in a ";" before any "{"; tokens().size() if none.
// Sets LAST to the token of its ";".
size_t declaration_of(const Source& file, const std::string& name, size_t& last)
{
    const std::vector<Token>& tokens = file.tokens();
    int depth = 0;
    size_t start = 0;
    bool named = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& text = tokens[i].text;
        if (text == "{") {
            ++depth;
            named = false;
        } else if (text == "}") {
            --depth;
            start = i + 1;
            named = false;
        } else if (depth == 0 && text == ";") {
            if (named) {
                last = i;
                return start;
            }
            start = i + 1;
        } else if (depth == 0 && text == name) {
            named = true;
        }
    }
    return tokens.size();
}

size_t declaration_of_sum(const Source& file)
{
    size_t last = 0;
    return declaration_of(file, "sum", last);
}

// Whether a comment stands beside the lines FIRST to LAST of FILE: on them,
// or on the nearest line above or below that is not blank, with no code.
bool comment_beside(const Source& file, int first, int last)
{
    for (int line = first; line <= last; ++line) {
        if (file.commented(line)) {
            return true;
        }
    }
    int above = first - 1;
    while (above > 0 && file.blank(above)) {
        --above;
    }
    int below = last + 1;
    while (below <= file.lines() && file.blank(below)) {
        ++below;
    }
    return (above > 0 && file.comment_only(above)) ||
           (below <= file.lines() && file.comment_only(below));
}

// The checks of form, on the files as they are written.
void check_files(Report& report)
{
    Exercise exercise(report, "ratiofree", __FILE__, EXERCISE_MAIN);
    const Source header = exercise.file("ratio.h");
    const Source main_file = exercise.file("main.cpp");
    const Source unit = exercise.file("ratio.cpp");
    const Source solution = exercise.solution("ratio.h");
    if (!header.read(report) || !main_file.read(report) || !unit.read(report) ||
        !solution.read(report)) {
        return;
    }
    if (declaration_of_sum(main_file) != main_file.tokens().size()) {
        report.check(false,
                     "sum is declared in main.cpp, so main.cpp alone sees "
                     "it: any other file that includes ratio.h still cannot "
                     "call ::sum",
                     move_it);
    }
    if (declaration_of_sum(unit) != unit.tokens().size()) {
        report.check(false,
                     "sum is declared in ratio.cpp, which no other file "
                     "includes: main.cpp still cannot call ::sum",
                     move_it);
    }
    std::vector<std::string> left_alone;
    left_alone.push_back("main.cpp");
    left_alone.push_back("ratio.cpp");
    exercise.kept(left_alone, "The task changes ratio.h only.");
    exercise.nothing_added("ratio.h");
    exercise.same_directives(header, solution);

    // Inside the class: the friend, and the fields and their access.
    const std::vector<Member> members = members_of(header, "Ratio");
    bool fields_private = true;
    for (size_t i = 0; i < members.size(); ++i) {
        fields_private = fields_private && !members[i].is_public;
    }
    report.check(fields_private,
                 "ratio.h makes the fields _num and _den public, so any code "
                 "may change a Ratio's fields",
                 "Keep them private, and sum a friend, as they were: the task "
                 "is to make sum visible, not the fields.");
    check_fields(report, header, sizeof(Ratio));
    size_t open = 0;
    size_t close = 0;
    bool is_struct = false;
    bool friend_kept = false;
    if (class_braces(header, "Ratio", open, close, is_struct)) {
        const size_t found = header.find("friend Ratio sum (", open);
        friend_kept = found < close;
    }
    report.check(friend_kept,
                 "ratio.h no longer declares sum a friend of Ratio",
                 "Keep the friend declaration in the class: it lets sum read "
                 "the private fields, and the declaration outside lets every "
                 "lookup find sum.");
}

// Step 2: a comment beside the declaration outside the class says why.
void check_comment(Report& report)
{
    Exercise exercise(report, "ratiofree", __FILE__, EXERCISE_MAIN);
    const Source header = exercise.file("ratio.h");
    if (!header.read(report)) {
        return;
    }
    size_t last = 0;
    const size_t declaration = declaration_of(header, "sum", last);
    const std::vector<Token>& tokens = header.tokens();
    report.doing("the comment");
    report.check(declaration != tokens.size(),
                 "ratio.h has no declaration of sum outside the class",
                 "Keep the one step 1 added in ratio.h, after the class.");
    if (declaration != tokens.size()) {
        report.check(
            comment_beside(header, tokens[declaration].line, tokens[last].line),
            "ratio.h declares sum outside the class, but no comment "
            "beside it says why",
            "Say there, in a line or two just above or below it, why "
            "the friend declaration alone was not enough.");
    }
}

} // namespace

// One check_sum for each sum that ::sum may find, chosen by its type, so
// that a wrong one is told, not a compile error; they have external linkage
// since only one of them is called.

// ::sum is the friend, now seen by every lookup.
void check_sum(Report& /*report*/, Ratio (* /*sum*/)(Ratio, Ratio)) {}

// The starting point: sum is declared only as a friend.
void check_sum(Report& report, void (* /*sum*/)(NotVisible))
{
    report.check(false,
                 "::sum(r, s) and &sum do not compile: sum is declared only "
                 "as a friend inside Ratio, where only argument-dependent "
                 "lookup finds it",
                 "Ordinary lookup needs a declaration of its own, where it "
                 "looks. The README's \"More help\" says where.");
}

template <class Other> void check_sum(Report& report, Other /*sum*/)
{
    report.check(false,
                 "the sum that ::sum finds is not Ratio sum(Ratio x, Ratio y)",
                 "Declare it outside the class just as the friend is "
                 "declared: another signature declares another function, "
                 "one that nobody defines.");
}

// The cases, each called as main calls sum: by argument-dependent lookup,
// which finds the friend whether ratio.h declares it again or not, so that
// a debugger stops in sum from the starting point on.
void check_sums(Report& report)
{
    for (size_t i = 0; i < sizeof sum_cases / sizeof sum_cases[0]; ++i) {
        const SumCase& c = sum_cases[i];
        const std::string call = "sum(" + text_of(c.xnum, c.xden) + ", " +
                                 text_of(c.ynum, c.yden) + ")";
        report.doing(call);
        const std::string got =
            printed(sum(Ratio(c.xnum, c.xden), Ratio(c.ynum, c.yden)));
        report.check(got == c.sum, call + " gave " + got + ", not " + c.sum,
                     "Keep the arithmetic as it was: "
                     "a/b + c/d = (ad + bc)/bd, not reduced.");
    }
}

// One check_product for each product that ::product may find, as for sum.
void check_product(Report& report, Ratio (*product)(Ratio, Ratio))
{
    const SumCase cases[] = {
        {3, 4, 2, 3, "6/12"},
        {2, 5, 7, 3, "14/15"},
        {1, -2, 1, 3, "1/-6"},
        {-3, 4, -5, 6, "15/24"},
        {0, 1, 5, 7, "0/7"},
        {1, 0, 1, 2, "1/0"},
        {46340, 1, 46340, 1, "2147395600/1"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const SumCase& c = cases[i];
        const std::string call = "product(" + text_of(c.xnum, c.xden) + ", " +
                                 text_of(c.ynum, c.yden) + ")";
        report.doing(call);
        const std::string got =
            printed(product(Ratio(c.xnum, c.xden), Ratio(c.ynum, c.yden)));
        report.check(got == c.sum, call + " gave " + got + ", not " + c.sum,
                     "Multiply the numerators and the denominators: a/b * "
                     "c/d = ac/bd, not reduced.");
    }
}

void check_product(Report& report, void (* /*product*/)(NotVisible))
{
    report.check(false,
                 "::product(r, s) and &product do not compile: there is no "
                 "product that ordinary lookup finds",
                 "Define product as a friend inside Ratio, then declare it "
                 "outside the class too, as step 1 did for sum.");
}

template <class Other> void check_product(Report& report, Other /*product*/)
{
    report.check(false,
                 "the product that ::product finds is not Ratio "
                 "product(Ratio x, Ratio y)",
                 "Give it sum's form, a friend of two Ratios by value, "
                 "declared outside the class just as it is in the class.");
}

// Step 3: product a friend defined in the class, found by every lookup.
void check_friend_product(Report& report)
{
    Exercise exercise(report, "ratiofree", __FILE__, EXERCISE_MAIN);
    const Source header = exercise.file("ratio.h");
    if (!header.read(report)) {
        return;
    }
    size_t open = 0;
    size_t close = 0;
    bool is_struct = false;
    bool in_class = false;
    if (class_braces(header, "Ratio", open, close, is_struct)) {
        in_class = header.find("friend Ratio product (", open) < close;
    }
    report.doing("product");
    report.check(in_class, "ratio.h has no friend product in the class",
                 "Define it there, inside Ratio, as a friend: friend Ratio "
                 "product(Ratio x, Ratio y), then its body.");
    check_product(report, &::product);
    check_one(report, OneProduct<Address>::value, "product",
              "Ratio product(Ratio x, Ratio y)");
}

int run_check()
{
    Report report("ratiofree", __FILE__);
    if (report.step(1, 3)) {
        check_sum(report, &::sum);
        check_one(report, OneSum<Address>::value, "sum",
                  "Ratio sum(Ratio x, Ratio y)");
        check_files(report);
        check_sums(report);
        check_output(report, call_main, "17/12\n");
    }
    if (report.step(2, 3)) {
        check_comment(report);
    }
    if (report.step(3, 3)) {
        check_friend_product(report);
    }
    return report.status();
}
