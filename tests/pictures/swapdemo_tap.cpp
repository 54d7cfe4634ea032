// swapdemo's run, each call of swap seen as it happens: swapdemo's main,
// renamed, calls these overloads, which ordinary lookup finds before the
// standard's templates, and which do what those do.
#include "probe.h"

// Every header swapdemo includes, first, so that including it again inside
// the namespace below includes nothing.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>

namespace {

template <class Value> std::string text_of(const Value& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The three steps of the standard's swap of two values.
template <class Value> void noted_swap(const char* type, Value& a, Value& b)
{
    Swapped call = Swapped();
    call.type = type;
    call.first_before = text_of(a);
    call.second_before = text_of(b);
    Value temp = a;
    a = b;
    b = temp;
    call.first_after = text_of(a);
    call.second_after = text_of(b);
    swaps().push_back(call);
}

// The string object's own bytes, not its characters.
bool inside(const std::string& text)
{
    return within(text.data(), &text,
                  sizeof text); // NOLINT(bugprone-sizeof-container)
}

} // namespace

namespace swapdemo {

void swap(int& a, int& b) { noted_swap("int", a, b); }
void swap(double& a, double& b) { noted_swap("double", a, b); }

// The standard's swap of two strings calls the first one's own swap.
void swap(std::string& a, std::string& b)
{
    Swapped call = Swapped();
    call.type = "string";
    call.first_before = a;
    call.second_before = b;
    call.first_inside_before = inside(a);
    call.second_inside_before = inside(b);
    const char* const first_block = a.data();
    const char* const second_block = b.data();
    a.swap(b);
    call.first_after = a;
    call.second_after = b;
    call.first_inside_after = inside(a);
    call.second_inside_after = inside(b);
    call.first_took_block = a.data() == second_block;
    call.second_took_block = b.data() == first_block;
    swaps().push_back(call);
}

#define main swapdemo_main
#include "../../swapdemo/main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main

} // namespace swapdemo

std::string swapdemo_output() { return output_of(swapdemo::swapdemo_main); }
