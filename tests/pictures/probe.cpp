// Measures what the pictures in the pages show, from the programs' own
// types and run, and prints it as JSON: sizes, where each string's
// characters lie before and after swap, and which operands of each sum are
// the caller's objects themselves. Addresses stay inside: only how they
// relate is printed. It checks those relations too, and fails naming the
// one that does not hold.
#include "probe.h"

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

std::vector<Swapped>& swaps()
{
    static std::vector<Swapped> seen;
    return seen;
}

Summed& summed()
{
    static Summed seen = Summed();
    return seen;
}

std::string output_of(int (*main)())
{
    std::ostringstream text;
    std::streambuf* const was = std::cout.rdbuf(text.rdbuf());
    main();
    std::cout.rdbuf(was);
    return text.str();
}

bool read_ratio(const std::string& text, int& num, int& den)
{
    std::istringstream in(text);
    char slash = 0;
    in >> num >> slash >> den;
    return in && slash == '/' && in.peek() == std::char_traits<char>::eof();
}

namespace {

const char* library()
{
#if defined(_LIBCPP_VERSION)
    return "libc++";
#elif defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
    return "libstdc++";
#elif defined(__GLIBCXX__)
    return "libstdc++, old ABI";
#elif defined(_MSC_VER)
    return "MSVC";
#else
    return "another library";
#endif
}

// TEXT as a JSON string: UTF-8 passes as it is.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += text[i];
        } else if (c < 0x20) {
            const char* const digits = "0123456789abcdef";
            out += "\\u00";
            out += digits[c / 16];
            out += digits[c % 16];
        } else {
            out += text[i];
        }
    }
    return out + "\"";
}

const char* truth(bool value) { return value ? "true" : "false"; }

std::string pair_of(const std::string& first, const std::string& second)
{
    return "[" + quoted(first) + ", " + quoted(second) + "]";
}

std::string pair_of(bool first, bool second)
{
    return std::string("[") + truth(first) + ", " + truth(second) + "]";
}

int& failures()
{
    static int count = 0;
    return count;
}

void fail_unless(bool holds, const std::string& what)
{
    if (!holds) {
        std::cerr << "FAILED: " << what << '\n';
        ++failures();
    }
}

void check(const Swapped& call, int number)
{
    std::ostringstream which;
    which << "swapdemo's swap number " << number << ", of two " << call.type;
    fail_unless(call.first_after == call.second_before &&
                    call.second_after == call.first_before,
                which.str() + "s, did not exchange their values");
    if (call.type != "string") {
        return;
    }
    // Characters kept inside a string are copied; a block of their own is
    // handed over, never copied.
    fail_unless(call.first_inside_after || call.first_took_block,
                which.str() + "s: the first one's characters were copied to "
                              "a new block, not handed over");
    fail_unless(call.second_inside_after || call.second_took_block,
                which.str() + "s: the second one's characters were copied to "
                              "a new block, not handed over");
}

// A member form's left operand is the caller's object, reached through
// this; every operand passed by value is a copy, holding the same value.
void check(const Call& call, bool left_is_object)
{
    const std::string in = call.program + "'s sum: ";
    if (call.seen.left == 0) {
        fail_unless(false, in +
                               "no line of it builds temp(num, den), where "
                               "the probe sees its operands (tests/pictures/" +
                               call.program + "_tap.cpp)");
        return;
    }
    fail_unless((call.seen.left == call.left) == left_is_object,
                in + (left_is_object ? "its left operand is a copy, not the "
                                       "caller's object"
                                     : "its left operand is the caller's "
                                       "object, not a copy"));
    fail_unless(call.seen.right != call.right,
                in + "its right operand is the caller's object, not a copy");
    fail_unless(call.seen.left_printed == call.left_printed &&
                    call.seen.right_printed == call.right_printed,
                in + "its operands do not hold the caller's values");
    fail_unless(call.result + "\n" == call.printed,
                in + "its sum is " + call.result +
                    ", but the program printed " + call.printed);
}

void print(const Call& call)
{
    std::cout << "    {\"program\": " << quoted(call.program)
              << ", \"left\": " << quoted(call.left_printed)
              << ", \"right\": " << quoted(call.right_printed)
              << ", \"result\": " << quoted(call.result)
              << ", \"left_is_object\": " << truth(call.seen.left == call.left)
              << ", \"right_is_object\": "
              << truth(call.seen.right == call.right)
              << ", \"ratio_bytes\": " << call.ratio_bytes << "}";
}

} // namespace

int main()
{
    const std::string swapdemo_printed = swapdemo_output();
    const Call calls[] = {ratiomember_call(), ratiofree_call(),
                          ratioplus_call()};
    const bool left_is_object[] = {true, false, true};
    const std::size_t call_count = sizeof calls / sizeof calls[0];

    std::cout << "{\n  \"library\": " << quoted(library())
              << ",\n  \"pointer_bytes\": " << sizeof(void*)
              << ",\n  \"int_bytes\": " << sizeof(int)
              << ",\n  \"string_bytes\": " << sizeof(std::string)
              << ",\n  \"string_inside_most\": " << std::string().capacity()
              << ",\n  \"swaps\": [\n";
    for (std::size_t i = 0; i < swaps().size(); ++i) {
        const Swapped& call = swaps()[i];
        std::cout << "    {\"type\": " << quoted(call.type) << ", \"before\": "
                  << pair_of(call.first_before, call.second_before)
                  << ", \"after\": "
                  << pair_of(call.first_after, call.second_after);
        if (call.type == "string") {
            std::cout << ", \"inside_before\": "
                      << pair_of(call.first_inside_before,
                                 call.second_inside_before)
                      << ", \"inside_after\": "
                      << pair_of(call.first_inside_after,
                                 call.second_inside_after)
                      << ", \"took_block\": "
                      << pair_of(call.first_took_block, call.second_took_block);
        }
        std::cout << "}" << (i + 1 < swaps().size() ? ",\n" : "\n");
        check(call, static_cast<int>(i + 1));
    }
    std::cout << "  ],\n  \"calls\": [\n";
    for (std::size_t i = 0; i < call_count; ++i) {
        print(calls[i]);
        std::cout << (i + 1 < call_count ? ",\n" : "\n");
        check(calls[i], left_is_object[i]);
    }
    std::cout << "  ]\n}\n";
    fail_unless(!swapdemo_printed.empty(), "swapdemo printed nothing");
    return failures() == 0 && std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}
