// Adds 3/4 and 2/3 with a free function of two operands, sum(r, s), which
// lives with Ratio in a unit compiled apart from this one.
#include "ratio.h"

#include <cstdlib>
#include <iostream>
#include <ostream> // endl, <<: C++98's <iostream> need not declare them

int main()
{
    Ratio r(3, 4);
    Ratio s(2, 3);
    Ratio t(0, 1);
    t = sum(r, s);
    t.print();
    std::cout << std::endl;

    // A lost write must not pass for success.
    if (!std::cout) {
        std::cerr << "ratiofree: writing standard output failed" << std::endl;
        return EXIT_FAILURE;
    }
    return 0;
}
