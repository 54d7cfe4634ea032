// What a trait's test needs.
#ifndef EXERCISES_CHECK_TRAITS_H
#define EXERCISES_CHECK_TRAITS_H

// For a trait's test: a yes is one char, a no two.
typedef char Yes;
struct No {
    char two[2];
};

// A value of type T, for a trait's unevaluated expressions only.
template <class T> T make();

// Whether an address taken with no type to choose by, as in &sum, names one
// function: a trait's sizeof(A::of(&sum)), A a template's argument that is
// this, compiles only then, as an overloaded name or a template leaves of()
// nothing to deduce. Called through A, the call fails the trait's test, not
// the compile.
struct Address {
    template <class F> static Yes of(F);
};

#endif
