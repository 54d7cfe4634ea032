// Adds fractions with a member operator, r + s, and prints each sum. The sums
// are not yet in lowest terms: 1/4 + 1/4 prints 8/16.
#include <cstdlib>
#include <iostream>
#include <ostream> // endl, <<: C++98's <iostream> need not declare them

class Ratio
{
public:
    Ratio(int num, int den);
    Ratio operator+(Ratio y);
    void print() const;

private:
    int _num;
    int _den;
};

// The greatest common divisor of a and b, neither negative: gcd(a, 0) is a,
// so only gcd(0, 0) is 0.
int gcd(int a, int b)
{
    while (b != 0) {
        int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// Cross-multiplies without reducing: a/b + c/d = (ad + bc)/bd.
Ratio Ratio::operator+(Ratio y)
{
    int num = _num * y._den + _den * y._num;
    int den = _den * y._den;
    Ratio temp(num, den);
    return temp;
}

Ratio::Ratio(int num, int den)
{
    _num = num;
    _den = den;
}

void Ratio::print() const { std::cout << _num << '/' << _den; }

int main()
{
    Ratio t(0, 1);
    t = Ratio(1, 4) + Ratio(1, 4);
    t.print();
    std::cout << std::endl;
    t = Ratio(1, -2) + Ratio(1, 3);
    t.print();
    std::cout << std::endl;
    t = Ratio(1, 2) + Ratio(-1, 2);
    t.print();
    std::cout << std::endl;
    t = Ratio(1, 0) + Ratio(1, 2);
    t.print();
    std::cout << std::endl;

    // A lost write must not pass for success.
    if (!std::cout) {
        std::cerr << "ratioplus: writing standard output failed" << std::endl;
        return EXIT_FAILURE;
    }
    return 0;
}
