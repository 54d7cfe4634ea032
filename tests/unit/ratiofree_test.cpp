// Tests Ratio with addition as a free friend function, sum(r, s), linked in
// from the separately compiled unit ratio.
#include "ratio.h"

namespace {
Ratio add(Ratio& x, Ratio& y) { return sum(x, y); }
} // namespace

#include "ratio_suite.h"
