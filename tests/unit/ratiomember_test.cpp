// Tests Ratio with addition as a member function, r.sum(s).

// Ratio lives in the program's only unit; including that unit with its main
// renamed tests the very class the program runs, without moving it.
#define main ratiomember_main
#include "../../ratiomember/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main

namespace {
Ratio add(Ratio& x, Ratio& y) { return x.sum(y); }
} // namespace

#include "ratio_suite.h"
