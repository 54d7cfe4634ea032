// A class's data members, as the code declares them, and a check that
// Ratio keeps its two fields.
#ifndef EXERCISES_CHECK_CLASSES_H
#define EXERCISES_CHECK_CLASSES_H

#include "report.h"
#include "source.h"

// The data members of the class whose braces are at OPEN and CLOSE in FILE,
// each as its type and name, as in "int _num", with whether it is public.
struct Member {
    std::string text;
    int line;
    bool is_public;
};

inline std::vector<Member> data_members(const Source& file, std::size_t open,
                                        std::size_t close, bool public_first)
{
    const std::vector<Token>& tokens = file.tokens();
    std::vector<Member> members;
    bool is_public = public_first;
    std::size_t start = open + 1;
    bool function = false;
    for (std::size_t i = open + 1; i < close; ++i) {
        const std::string& text = tokens[i].text;
        if (i == start && i + 1 < close && tokens[i + 1].text == ":" &&
            (text == "public" || text == "private" || text == "protected")) {
            is_public = text == "public";
            start = i + 2;
            ++i;
            continue;
        }
        if (text == "(" || text == "[") {
            function = function || text == "(";
            i = file.closing(i);
            continue;
        }
        if (text == "{") {
            i = file.closing(i);
            if (!function) {
                continue;
            }
        } else if (text != ";") {
            continue;
        }
        // One declaration, from start to i.
        const std::string& first = tokens[start].text;
        const bool data =
            !function && i > start && first != "friend" && first != "typedef" &&
            first != "using" && first != "enum" && first != "class" &&
            first != "struct" && first != "union" && first != "template";
        if (data) {
            // Each declarator, between commas: its name is the last word
            // before any =, [ or : that follows it.
            std::string type;
            std::size_t piece = start;
            for (std::size_t j = start; j <= i; ++j) {
                if (j < i && tokens[j].text != ",") {
                    continue;
                }
                std::size_t name = piece;
                for (std::size_t k = piece; k < j; ++k) {
                    const std::string& word = tokens[k].text;
                    if (word == "=" || word == "[" || word == ":") {
                        break;
                    }
                    name = k;
                }
                std::string before;
                for (std::size_t k = piece; k < name; ++k) {
                    before += tokens[k].text + " ";
                }
                type = piece == start ? before : type;
                std::string rest;
                for (std::size_t k = name; k < j; ++k) {
                    rest += (k == name ? "" : " ") + tokens[k].text;
                }
                Member member = {(piece == start ? "" : type) + before + rest,
                                 tokens[name].line, is_public};
                members.push_back(member);
                piece = j + 1;
            }
        }
        start = i + 1;
        function = false;
    }
    return members;
}

// Where the class NAME is defined in FILE, written class or struct: its
// braces, and whether it was written struct, whose members are public until
// it says otherwise. False if FILE does not define it.
inline bool class_braces(const Source& file, const std::string& name,
                         std::size_t& open, std::size_t& close, bool& is_struct)
{
    const char* const keys[] = {"class", "struct"};
    for (std::size_t k = 0; k < 2; ++k) {
        if (file.braces(std::string(keys[k]) + " " + name, open, close)) {
            is_struct = k == 1;
            return true;
        }
    }
    return false;
}

// The data members of the class NAME in FILE; none if FILE does not define
// it.
inline std::vector<Member> members_of(const Source& file,
                                      const std::string& name)
{
    std::size_t open = 0;
    std::size_t close = 0;
    bool is_struct = false;
    if (!class_braces(file, name, open, close, is_struct)) {
        return std::vector<Member>();
    }
    return data_members(file, open, close, is_struct);
}

// Checks that FILE's Ratio keeps exactly the two fields it had, and takes no
// more memory than they do: SIZE is sizeof(Ratio). True if it does, so that
// a check may read them.
inline bool check_fields(Report& report, const Source& file, std::size_t size)
{
    const std::vector<Member> members = members_of(file, "Ratio");
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < members.size(); ++i) {
        fields.push_back(members[i].text);
    }
    const bool two = fields.size() == 2 && fields[0] == "int _num" &&
                     fields[1] == "int _den";
    report.check(two,
                 "Ratio's fields are " +
                     (fields.empty() ? std::string("none") : listed(fields)) +
                     ", not the two it had, int _num and int _den",
                 "Keep exactly those two: a field more, a counter say, is "
                 "something a sum could change, and the check reads a Ratio's "
                 "numbers from its fields.");
    std::ostringstream bytes;
    bytes << "a Ratio takes " << size << " bytes, more than its two ints";
    report.check(!two || size == 2 * sizeof(int), bytes.str(),
                 "A virtual function or a base class adds to it: keep Ratio a "
                 "plain class of two ints.");
    return two && size == 2 * sizeof(int);
}

#endif
