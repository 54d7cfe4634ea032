#!/usr/bin/env python3
"""Proves that the grade command's two routes, each exercise's one-line
command and the project's CMake build, score a small class alike with g++,
in out/exercises-grade-routes/: an untouched copy, a copy at each step's
solution, a kept wrong answer of each exercise, kept answers that do not
compile and a copy whose check hangs. Each route's CSV must give the same
scores, for the same reasons, and each as grades.py expects, and each
learner's JUnit XML, read by junitparser, what its CSV says.

    python3 exercises/proofs/grade_routes.py
"""

import concurrent.futures

from grades import (COUNTS, ROOT, Class, grade, junit_as_csv, report, rows_of,
                    scored_as_expected)

WORK = ROOT / "out" / "exercises-grade-routes"
ROUTES = ("one-line", "cmake")

made = Class(WORK)
made.copy("untouched")
for step in range(1, max(COUNTS.values()) + 1):
    made.at_step(step)
made.answers_that_score("a wrong answer", ("some", ""))
made.answers_that_score("answers that do not compile", (0, "does not compile"))
made.waits_for_ever()

# The routes side by side, as each waits for the copy that hangs.
with concurrent.futures.ThreadPoolExecutor(len(ROUTES)) as pool:
    graded = {route: pool.submit(grade, made, WORK / route,
                                 ["--route", route, "--compiler", "g++", "--timeout", "10"])
              for route in ROUTES}
failures = []
rows = {}
for route in ROUTES:
    results = WORK / route
    if graded[route].result() is None:
        failures.append(f"the grade command failed on the {route} route")
        continue
    rows[route] = rows_of(results)
    failures += [f"the {route} route: {failure}"
                 for failure in scored_as_expected(made, rows[route])
                 + junit_as_csv(made, results, rows[route])]
if len(rows) == len(ROUTES):
    by_route = [{(row["learner"], row["exercise"], row["step"]):
                 (row["score"], row["reason"]) for row in rows[route]} for route in ROUTES]
    for key in sorted(set(by_route[0]) | set(by_route[1])):
        if by_route[0].get(key) != by_route[1].get(key):
            failures.append(f"{', step '.join(key[1:])} of {key[0]}: the {ROUTES[0]} route "
                            f"gives {by_route[0].get(key)}, the {ROUTES[1]} route "
                            f"{by_route[1].get(key)}")
report(failures, f"the grade command's routes: {len(made.expected)} learners scored "
       "alike, as expected, in the CSV and in JUnit XML")
