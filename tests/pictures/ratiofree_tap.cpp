// ratiofree's sum, seen from inside: the line that builds temp notes &x and
// &y first.
#include "probe.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

namespace ratiofree {
#define main ratiofree_main
#include "../../ratiofree/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main
// Only a macro reaches inside the sum without changing its source.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define temp(num, den) temp(noted(&x, &y, num), den)
#include "../../ratiofree/ratio.cpp" // NOLINT(bugprone-suspicious-include)
#undef temp
} // namespace ratiofree

namespace {
ratiofree::Ratio form(ratiofree::Ratio& r, ratiofree::Ratio& s)
{
    return sum(r, s);
}
} // namespace

Call ratiofree_call()
{
    return called("ratiofree", ratiofree::ratiofree_main, form);
}
