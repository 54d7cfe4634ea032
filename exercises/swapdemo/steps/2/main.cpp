// Exchanges pairs of int, double and string values with a swap of its own,
// one function template for all three types.
#include <cstdlib>
#include <iostream>
#include <ostream> // endl, <<: C++98's <iostream> need not declare them
#include <string>

using namespace std;

// Exchanges a and b, of any type that can be copied and assigned. Named
// swap_values, not swap: with using namespace std, a swap of our own and the
// library's would both match swap(a, b), and the call would be ambiguous.
template <typename T> void swap_values(T& a, T& b)
{
    T temp = a;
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
    swap_values(s, t);
    cout << "\nAfter swap, s = " << s << " and t = " << t << endl;

    // Unlike the library's swap, this one copies the strings' characters.
    string mr("Walnut");
    string ms("Pebble");
    cout << "\nBefore swap, mr = " << mr << " and ms = " << ms << endl;
    swap_values(mr, ms);
    cout << "After swap, mr = " << mr << " and ms = " << ms << endl;

    // A lost write must not pass for success.
    if (!cout) {
        cerr << "swapdemo: writing standard output failed" << endl;
        return EXIT_FAILURE;
    }
    return 0;
}
