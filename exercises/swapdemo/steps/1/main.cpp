// Exchanges pairs of int, double and string values with the standard swap.
#include <algorithm> // swap, in C++98
#include <cstdlib>
#include <iostream>
#include <ostream> // endl, <<: C++98's <iostream> need not declare them
#include <string>
#include <utility> // swap, since C++11

using namespace std;

// Exchanges a and b. Named swap_values, not swap: with using namespace std,
// a swap of our own and the library's would both match swap(a, b), and the
// call would be ambiguous.
void swap_values(int& a, int& b)
{
    int temp = a;
    a = b;
    b = temp;
}

int main()
{
    int a = 44;
    int b = 66;
    cout << "\nBefore swap, a = " << a << " and b = " << b << endl;
    swap_values(a, b);
    cout << "\nAfter swap, a = " << a << " and b = " << b << endl;

    double s = 4.4;
    double t = 6.6;
    cout << "\nBefore swap, s = " << s << " and t = " << t << endl;
    swap(s, t);
    cout << "\nAfter swap, s = " << s << " and t = " << t << endl;

    // The strings' own swap: constant time, whatever their length.
    string mr("Walnut");
    string ms("Pebble");
    cout << "\nBefore swap, mr = " << mr << " and ms = " << ms << endl;
    swap(mr, ms);
    cout << "After swap, mr = " << mr << " and ms = " << ms << endl;

    // A lost write must not pass for success.
    if (!cout) {
        cerr << "swapdemo: writing standard output failed" << endl;
        return EXIT_FAILURE;
    }
    return 0;
}
