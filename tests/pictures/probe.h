// What the probe sees of the programs' run: each call of swap in swapdemo,
// and each form of the sum, observed from inside the function itself. No
// address leaves the probe, only how addresses relate.
#ifndef PICTURES_PROBE_H
#define PICTURES_PROBE_H

#include <cstddef>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// One call of swap: its type, and what each operand printed before and
// after it. For strings, where each one's characters lay.
// Each one is value-initialized, Swapped(), as C++98 has no default member
// initializers.
struct Swapped { // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::string type;
    std::string first_before;
    std::string second_before;
    std::string first_after;
    std::string second_after;
    // Inside the string object itself, rather than in memory of its own.
    bool first_inside_before;
    bool second_inside_before;
    bool first_inside_after;
    bool second_inside_after;
    // The block that held one string's characters holds the other's now.
    bool first_took_block;
    bool second_took_block;
};

std::vector<Swapped>& swaps();

// What a sum saw from inside: whether its left operand was the caller's left
// object itself and its right operand the caller's right object itself, and
// what each printed.
// Each one is value-initialized, Summed(), as C++98 has no default member
// initializers.
struct Summed { // NOLINT(cppcoreguidelines-pro-type-member-init)
    const void* left;
    const void* right;
    std::string left_printed;
    std::string right_printed;
};

Summed& summed();

// What print() writes of VALUE, which print writes to std::cout.
template <class Printable> std::string printed(const Printable& value)
{
    std::ostringstream text;
    std::streambuf* const was = std::cout.rdbuf(text.rdbuf());
    value.print();
    std::cout.rdbuf(was);
    return text.str();
}

// Notes what the sum sees at the line that builds temp, and gives back NUM.
template <class Ratio> int noted(const Ratio* left, const Ratio* right, int num)
{
    summed().left = left;
    summed().right = right;
    summed().left_printed = printed(*left);
    summed().right_printed = printed(*right);
    return num;
}

// Whether ADDRESS lies within the SIZE bytes of OBJECT. std::less orders
// pointers into different objects, which < leaves unspecified.
inline bool within(const void* address, const void* object, std::size_t size)
{
    const char* const at = static_cast<const char*>(address);
    const char* const start = static_cast<const char*>(object);
    const std::less<const char*> before;
    return !before(at, start) && before(at, start + size);
}

// What MAIN writes to std::cout, which it writes there instead.
std::string output_of(int (*main)());

// Reads "num/den", as print() writes a Ratio, into NUM and DEN.
bool read_ratio(const std::string& text, int& num, int& den);

// One form of the sum, called as its program calls it, on objects made
// from what the program's own operands printed when its main ran.
// Each one is value-initialized, Call(), as C++98 has no default member
// initializers.
struct Call { // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::string program;
    std::string printed;
    Summed seen;
    const void* left;
    const void* right;
    std::string left_printed;
    std::string right_printed;
    std::string result;
    std::size_t ratio_bytes;
};

// PROGRAM's MAIN run, then its sum as FORM calls it.
template <class Ratio>
Call called(const char* program, int (*main)(), Ratio (*form)(Ratio&, Ratio&))
{
    Call call = Call();
    call.program = program;
    summed() = Summed();
    call.printed = output_of(main);
    int r_num = 0;
    int r_den = 0;
    int s_num = 0;
    int s_den = 0;
    if (!read_ratio(summed().left_printed, r_num, r_den) ||
        !read_ratio(summed().right_printed, s_num, s_den)) {
        return call;
    }
    Ratio r(r_num, r_den);
    Ratio s(s_num, s_den);
    Ratio t(0, 1);
    t = form(r, s);
    call.seen = summed();
    call.left = &r;
    call.right = &s;
    call.left_printed = printed(r);
    call.right_printed = printed(s);
    call.result = printed(t);
    call.ratio_bytes = sizeof r;
    return call;
}

Call ratiomember_call();
Call ratiofree_call();
Call ratioplus_call();
std::string swapdemo_output();

#endif
