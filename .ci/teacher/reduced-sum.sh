#!/usr/bin/env bash
# A teacher's move: a program's sum made to reduce: the unit tests name the cases
# to change.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# ratiomember's sum in lowest terms, as a teacher may want it.
sed -i 's|^        int den = _den \* y._den;$|&\n        int a = num;\n        int b = den;\n        while (b != 0) {\n            int rest = a % b;\n            a = b;\n            b = rest;\n        }\n        if (a != 0) {\n            num /= a;\n            den /= a;\n        }|' \
    ratiomember/main.cpp
passes update.log "$update_command"
fails tests.log "$test_command"
says tests.log "ratiomember.Fractions/RatioSumTest.CrossMultipliesWithoutReducing" \
    "change the cases in tests/unit/ratio_suite.h"
echo "$move: passed"
