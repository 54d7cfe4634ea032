// ratiomember's sum, seen from inside: the line that builds temp notes
// this and &y first.
#include "probe.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

namespace ratiomember {
#define main ratiomember_main
// Only a macro reaches inside the sum without changing its source.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define temp(num, den) temp(noted(this, &y, num), den)
#include "../../ratiomember/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef temp
#undef main
} // namespace ratiomember

namespace {
ratiomember::Ratio form(ratiomember::Ratio& r, ratiomember::Ratio& s)
{
    return r.sum(s);
}
} // namespace

Call ratiomember_call()
{
    return called("ratiomember", ratiomember::ratiomember_main, form);
}
