// Adds 3/4 and 2/3 with a member function: the left operand is asked for the
// sum and given the right one, as in r.sum(s).
#include <cstdlib>
#include <iostream>
#include <ostream> // endl, <<: C++98's <iostream> need not declare them

class Ratio
{
public:
    Ratio(int num, int den)
    {
        _num = num;
        _den = den;
    }

    void print() const { std::cout << _num << '/' << _den; }

    // Cross-multiplies without reducing: a/b + c/d = (ad + bc)/bd. Const, so
    // that a const Ratio can be asked too; y by const reference, not copied.
    Ratio sum(const Ratio& y) const
    {
        int num = _num * y._den + _den * y._num;
        int den = _den * y._den;
        Ratio temp(num, den);
        return temp;
    }

    // Multiplies without reducing: a/b * c/d = ac/bd; of sum's form.
    Ratio product(const Ratio& y) const
    {
        return Ratio(_num * y._num, _den * y._den);
    }

private:
    int _num;
    int _den;
};

int main()
{
    const Ratio r(3, 4);
    const Ratio s(2, 3);
    Ratio t(0, 1);
    t = r.sum(s);
    t.print();
    std::cout << std::endl;

    // A lost write must not pass for success.
    if (!std::cout) {
        std::cerr << "ratiomember: writing standard output failed" << std::endl;
        return EXIT_FAILURE;
    }
    return 0;
}
