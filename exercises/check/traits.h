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

#endif
