#include "ratio.h"

#include <iostream>
#include <ostream> // <<: C++98's <iostream> need not declare it

Ratio::Ratio(int num, int den)
{
    _num = num;
    _den = den;
}

void Ratio::print() const { std::cout << _num << '/' << _den; }

// Cross-multiplies without reducing: a/b + c/d = (ad + bc)/bd.
Ratio sum(Ratio x, Ratio y)
{
    int num = x._num * y._den + x._den * y._num;
    int den = x._den * y._den;
    Ratio temp(num, den);
    return temp;
}
