// Adds fractions with a member operator, r + s, and prints each sum in
// lowest terms, with its sign on the numerator: 1/4 + 1/4 prints 1/2.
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

// Cross-multiplies, a/b + c/d = (ad + bc)/bd, then divides both by their
// greatest common divisor and moves a minus sign to the numerator. So a zero
// is 0/1, a zero denominator stays 0 with 1 or -1 over it, and 0/0 stays 0/0.
Ratio Ratio::operator+(Ratio y)
{
    int num = _num * y._den + _den * y._num;
    int den = _den * y._den;
    int divisor = gcd(std::abs(num), std::abs(den));
    if (divisor != 0) {
        num /= divisor;
        den /= divisor;
    }
    if (den < 0) {
        num = -num;
        den = -den;
    }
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
