// Read before the exercise's code, and before any header, so that what the
// compiler says of that code names only what the code itself names: no
// name of the check's, and no header's the code does not include.
#ifndef EXERCISES_CHECK_BEFORE_H
#define EXERCISES_CHECK_BEFORE_H

// The exercise's main keeps its name in the compiler's messages and takes
// another in the object file only, where the check's own entry is main.
#if defined(_MSC_VER) && !defined(__clang__)
// MSVC has no asm label to give a function another name in the object
// file, so there main is renamed, and its messages say main_in_main_cpp.
#define main main_in_main_cpp
// MSVC has no sanitizer to stop at a function that ends without returning
// its value, so in the exercise's code that does not compile.
#pragma warning(error : 4715)
#else
int main() __asm__("main_in_main_cpp");
#endif

// What the exercise's code writes from the initialiser of a variable is
// captured: this variable, the first of the check's unit, starts that
// capture before the code's own variables are made.
namespace exercises_check {
static int capture_before_main();
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
static const int capturing_before_main = capture_before_main();
} // namespace exercises_check

#endif
