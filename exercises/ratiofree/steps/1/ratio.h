// A fraction whose sum is a free function of two operands, as in sum(r, s).
#ifndef RATIOFREE_RATIO_H
#define RATIOFREE_RATIO_H

class Ratio
{
public:
    Ratio(int num, int den);
    void print() const;

private:
    int _num;
    int _den;

    // Not a member, so it must be a friend to read both operands' fields.
    friend Ratio sum(Ratio x, Ratio y);
};

Ratio sum(Ratio x, Ratio y);

#endif
