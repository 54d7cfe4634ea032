// Checks the exercise in ratio.h: sum found by ordinary lookup, so that
// ::sum(r, s) and &sum compile, and the sums it gives; and, read as code,
// the declaration in ratio.h with a comment, the friend and the private
// fields kept, main.cpp and ratio.cpp as they were. From the project's
// root, in one line:
//   g++ -std=c++98 -g exercises/ratiofree/check.cpp
//       exercises/ratiofree/ratio.cpp && ./a.out
#include "../check.h"

// The exercise's main.cpp, with its main renamed; it includes the ratio.h
// beside it. -DEXERCISE_MAIN='"solution/main.cpp"' checks the solution.
#ifndef EXERCISE_MAIN
#define EXERCISE_MAIN "main.cpp"
#endif
#define main exercise_main
#include EXERCISE_MAIN // NOLINT(bugprone-suspicious-include)
#undef main

#include <string>

// Stands in for a sum that ordinary lookup cannot see. A qualified name,
// ::sum, looks in a namespace named by a using-directive only if the global
// namespace declares no sum itself; so &::sum is this function's address
// until ratio.h declares sum outside the class, and a compile error never.
namespace hidden {
struct NotVisible {};
void sum(NotVisible /*x*/) {}
} // namespace hidden
using namespace hidden;

namespace {

struct SumCase {
    int xnum, xden, ynum, yden;
    const char* sum;
};

// The sum is still cross-multiplied and never reduced.
const SumCase sum_cases[] = {
    {3, 4, 2, 3, "17/12"}, {2, 3, 3, 4, "17/12"}, {1, 4, 1, 4, "8/16"},
    {1, -2, 1, 2, "0/-4"}, {1, 0, 1, 2, "2/0"},   {0, 1, 5, 1, "5/1"},
};

const char* const move_it =
    "Move the declaration into ratio.h, after the class, where every file "
    "that includes ratio.h sees it.";

// The folder of the exercise's files, as in "exercises/ratiofree/" or
// "exercises/ratiofree/solution/".
std::string folder_of(const std::string& file)
{
    const std::string::size_type slash = file.find_last_of("/\\");
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

const std::string exercise_folder = folder_of(EXERCISE_MAIN);

// Whether sum is declared, not defined, in FILE outside any class: the
// tokens "Ratio sum (", not after "friend", up to a ";" before any "{".
size_t declaration_of_sum(const Source& file)
{
    const std::vector<Token>& tokens = file.tokens();
    for (size_t i = file.find("Ratio sum ("); i < tokens.size();
         i = file.find("Ratio sum (", i + 1)) {
        if (i > 0 && tokens[i - 1].text == "friend") {
            continue;
        }
        size_t end = i;
        while (end < tokens.size() && tokens[end].text != ";" &&
               tokens[end].text != "{") {
            ++end;
        }
        if (end < tokens.size() && tokens[end].text == ";") {
            return i;
        }
    }
    return tokens.size();
}

// Where FILE's code first differs from the solution's, or "" if nowhere.
std::string differs(const Source& file, const Source& solution)
{
    const std::vector<Token>& mine = file.tokens();
    const std::vector<Token>& theirs = solution.tokens();
    for (size_t i = 0; i < mine.size() || i < theirs.size(); ++i) {
        if (i == mine.size() || i == theirs.size() ||
            mine[i].text != theirs[i].text) {
            return file.at(i < mine.size() ? i : mine.size() - 1);
        }
    }
    return "";
}

// The checks of form, on the files as they are written.
void check_files(Report& report)
{
    report.doing("the files");
    const Source header(__FILE__, exercise_folder + "ratio.h");
    const Source main_file(__FILE__, exercise_folder + "main.cpp");
    const Source unit(__FILE__, exercise_folder + "ratio.cpp");
    const Source solution_main(__FILE__, "solution/main.cpp");
    const Source solution_unit(__FILE__, "solution/ratio.cpp");
    if (!header.read(report) || !main_file.read(report) || !unit.read(report) ||
        !solution_main.read(report) || !solution_unit.read(report)) {
        return;
    }

    if (declaration_of_sum(main_file) != main_file.tokens().size()) {
        report.check(false,
                     "sum is declared in main.cpp, so main.cpp alone sees "
                     "it: any other file that includes ratio.h still cannot "
                     "call ::sum",
                     move_it);
    } else if (declaration_of_sum(unit) != unit.tokens().size()) {
        report.check(false,
                     "sum is declared in ratio.cpp, which no other file "
                     "includes: main.cpp still cannot call ::sum",
                     move_it);
    } else {
        const std::string main_change = differs(main_file, solution_main);
        report.check(main_change.empty(),
                     main_change + " differs from main.cpp as the task leaves "
                                   "it",
                     "Change ratio.h only: put main.cpp back as it was.");
        const std::string unit_change = differs(unit, solution_unit);
        report.check(unit_change.empty(),
                     unit_change + " differs from ratio.cpp as the task "
                                   "leaves it",
                     "Change ratio.h only: put ratio.cpp back as it was.");
    }

    // Inside the class: the friend, and the fields' access.
    const std::vector<Token>& tokens = header.tokens();
    const size_t start = header.find("class Ratio {");
    bool is_private = true;
    bool friend_kept = false;
    bool fields_private = true;
    size_t end = start;
    for (int depth = 0; end < tokens.size(); ++end) {
        const std::string& text = tokens[end].text;
        depth += text == "{" ? 1 : text == "}" ? -1 : 0;
        if (depth == 0 && text == "}") {
            break;
        }
        if (end + 1 < tokens.size() && tokens[end + 1].text == ":") {
            is_private = text == "private"                         ? true
                         : text == "public" || text == "protected" ? false
                                                                   : is_private;
        }
        if ((text == "_num" || text == "_den") && !is_private) {
            fields_private = false;
        }
        friend_kept =
            friend_kept || header.find("friend Ratio sum (", end) == end;
    }
    report.check(fields_private,
                 "ratio.h makes the fields _num and _den public, so any code "
                 "may change a Ratio's fields",
                 "Keep them private, and sum a friend, as they were: the task "
                 "is to make sum visible, not the fields.");
    report.check(friend_kept,
                 "ratio.h no longer declares sum a friend of Ratio",
                 "Keep the friend declaration in the class: it lets sum read "
                 "the private fields, and the declaration outside lets every "
                 "lookup find sum.");

    // Outside the class: the declaration, with a comment on why.
    const size_t declaration = declaration_of_sum(header);
    if (declaration != tokens.size()) {
        const int line = tokens[declaration].line;
        report.check(header.commented(line) || header.commented(line - 1),
                     "ratio.h declares sum outside the class, but no comment "
                     "just above says why",
                     "Say there in a line or two why the friend declaration "
                     "alone was not enough.");
    }
}

} // namespace

// One check_sum for each sum that ::sum may find, chosen by its type, so
// that a wrong one is told, not a compile error; they have external linkage
// since only one of them is called.

// ::sum is the friend, now seen by every lookup: the cases call it through
// its address.
void check_sum(Report& report, Ratio (*sum)(Ratio, Ratio))
{
    for (size_t i = 0; i < sizeof sum_cases / sizeof sum_cases[0]; ++i) {
        const SumCase& c = sum_cases[i];
        const std::string call = "::sum(" + text_of(c.xnum, c.xden) + ", " +
                                 text_of(c.ynum, c.yden) + ")";
        report.doing(call);
        const std::string got =
            printed(sum(Ratio(c.xnum, c.xden), Ratio(c.ynum, c.yden)));
        report.check(got == c.sum, call + " gave " + got + ", not " + c.sum,
                     "Keep the arithmetic as it was: "
                     "a/b + c/d = (ad + bc)/bd, not reduced.");
    }
}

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

int main()
{
    Report report("ratiofree");
    check_sum(report, &::sum);
    check_files(report);
    check_output(report, exercise_main, "17/12\n");
    return report.status();
}
