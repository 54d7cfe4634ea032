// ratioplus's operator+, seen from inside: the line that builds temp notes
// this and &y first.
#include "probe.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

namespace ratioplus {
#define main ratioplus_main
// Only a macro reaches inside the sum without changing its source.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define temp(num, den) temp(noted(this, &y, num), den)
#include "../../ratioplus/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef temp
#undef main
} // namespace ratioplus

namespace {
ratioplus::Ratio form(ratioplus::Ratio& r, ratioplus::Ratio& s)
{
    return r + s;
}
} // namespace

Call ratioplus_call()
{
    return called("ratioplus", ratioplus::ratioplus_main, form);
}
