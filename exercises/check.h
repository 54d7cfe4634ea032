// What every exercise's check needs: the text that code prints, a report of
// the cases that failed, each with what to change, a stop, in words, for
// code that never finishes, crashes or writes where it must not, the
// exercise's files read as the compiler reads them, and the files a learner
// leaves alone compared with the project's. C++98, as the programs. Each
// concern is a header of its own in check/; this one includes them all, so
// that a check, and the README's one-line command, need only it.
#ifndef EXERCISES_CHECK_H
#define EXERCISES_CHECK_H

// First, as they end what the exercise's code and check/before.h began.
#include "check/keywords.h"
#include "check/main.h"

#include "check/capture.h"
#include "check/classes.h"
#include "check/exercise.h"
#include "check/report.h"
#include "check/sha256.h"
#include "check/source.h"
#include "check/stop.h"
#include "check/traits.h"

// Last, once the check's headers no longer need the system's macros.
#include "check/undefine.h"

#endif
