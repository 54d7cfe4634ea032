// Texts as a message shows them.
#ifndef EXERCISES_CHECK_TEXT_H
#define EXERCISES_CHECK_TEXT_H

#include "system.h"

// text in quotes, with each byte that does not print spelled out: "17/12\n".
inline std::string quoted(const std::string& text)
{
    std::string spelled = "\"";
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            spelled += "\\n";
        } else if (c == '"' || c == '\\') {
            spelled += '\\';
            spelled += text[i];
        } else if (c < 0x20 || c >= 0x7f) {
            const std::string digits = "0123456789abcdef";
            spelled += "\\x";
            spelled += digits[c / 16];
            spelled += digits[c % 16];
        } else {
            spelled += text[i];
        }
    }
    return spelled + "\"";
}

inline std::string text_of(int num, int den)
{
    std::ostringstream text;
    text << num << '/' << den;
    return text.str();
}

// "a, b and c".
inline std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

#endif
