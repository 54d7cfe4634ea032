// Tests Ratio with addition as a member operator, r + s.

// Ratio lives in the program's only unit; including that unit with its main
// renamed tests the very class the program runs, without moving it.
#define main ratioplus_main
#include "../../ratioplus/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main

namespace {
Ratio add(Ratio& x, Ratio& y) { return x + y; }
} // namespace

#include "ratio_suite.h"
