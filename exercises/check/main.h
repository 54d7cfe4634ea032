// The check's own main, and a call of the exercise's, which keeps its name.
#ifndef EXERCISES_CHECK_MAIN_H
#define EXERCISES_CHECK_MAIN_H

#if defined(_MSC_VER) && !defined(__clang__)
#undef main
#define run_check main
inline int call_main() { return main_in_main_cpp(); }
#else
// The entry of the program, main in the object file, with the prefix that
// the system's C names have there.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define EXERCISES_SYMBOL_TEXT(prefix) #prefix
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define EXERCISES_SYMBOL(prefix, name) EXERCISES_SYMBOL_TEXT(prefix) name
int run_check() __asm__(EXERCISES_SYMBOL(__USER_LABEL_PREFIX__, "main"));

// C++ lets no program call its main, and says so under -Wpedantic; the
// check calls the exercise's, to see what it prints, and that warning is
// the check's, not the learner's.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmain"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
inline int call_main() { return main(); }
#if defined(__clang__)
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif
#endif

#endif
