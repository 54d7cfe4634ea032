// A file of the exercise read as the compiler reads it, token by token.
#ifndef EXERCISES_CHECK_SOURCE_H
#define EXERCISES_CHECK_SOURCE_H

#include "files.h"
#include "system.h"
#include "text.h"

// The byte of TEXT at I, or '\0' past its end.
inline char char_at(const std::string& text, std::size_t i)
{
    return i < text.size() ? text[i] : '\0';
}

// One piece of code: a name, a number, a literal, or a punctuator such as
// "::" or "(", spelt as the compiler takes it (a digraph or an alternative
// token as what it stands for), with the line it starts on.
// Always made whole, as an aggregate.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct Token {
    std::string text;
    int line;
};

// The first place at or after FROM where the tokens of CODE, separated by
// spaces, follow one another in TOKENS; TOKENS.size() if none.
inline std::size_t find_code(const std::vector<Token>& tokens,
                             const std::string& code, std::size_t from = 0)
{
    std::vector<std::string> wanted;
    std::istringstream words(code);
    std::string word;
    while (!(words >> word).fail()) {
        wanted.push_back(word);
    }
    for (std::size_t i = from; i + wanted.size() <= tokens.size(); ++i) {
        std::size_t matched = 0;
        while (matched < wanted.size() &&
               tokens[i + matched].text == wanted[matched]) {
            ++matched;
        }
        if (matched == wanted.size()) {
            return i;
        }
    }
    return tokens.size();
}

// A file of the exercise, as the compiler reads it: each backslash that ends
// a line joins it to the next, each comment is a space, and each line for
// the preprocessor is kept apart from the code, its tokens joined by
// spaces, as "# include <cstdlib>". What the check does not read as the
// compiler might (a trigraph, _Pragma) is kept apart too, to be refused.
class Source
{
public:
    explicit Source(const std::string& path) : _path(path), _lines(0)
    {
        _read = read_file(path, _bytes);
        if (_read) {
            split();
        }
    }

    // Whether it could be read; a check reports it if not.
    bool read(Report& report) const
    {
        report.check(_read, "the check could not read " + _path,
                     "Run the check from the project's root, as the README's "
                     "command does.");
        return _read;
    }

    const std::string& path() const { return _path; }

    // The file's name alone, as in "main.cpp".
    std::string name() const
    {
        const std::string::size_type slash = _path.find_last_of("/\\");
        return _path.substr(slash == std::string::npos ? 0 : slash + 1);
    }

    const std::vector<Token>& tokens() const { return _tokens; }
    const std::vector<Token>& directives() const { return _directives; }
    const std::vector<Token>& unread() const { return _unread; }

    bool commented(int line) const { return has(_comment_lines, line); }

    // Whether LINE holds no code, no line for the preprocessor and no
    // comment.
    bool blank(int line) const
    {
        return !has(_code_lines, line) && !commented(line);
    }

    // Whether LINE holds a comment and nothing else.
    bool comment_only(int line) const
    {
        return commented(line) && !has(_code_lines, line);
    }

    int lines() const { return _lines; }

    // LINE as it is written, without the spaces around it.
    std::string line_text(int line) const
    {
        std::string::size_type start = 0;
        for (int n = 1; n < line && start != std::string::npos; ++n) {
            start = _bytes.find('\n', start);
            start = start == std::string::npos ? start : start + 1;
        }
        if (start == std::string::npos) {
            return "";
        }
        std::string::size_type end = _bytes.find('\n', start);
        end = end == std::string::npos ? _bytes.size() : end;
        std::string text = _bytes.substr(start, end - start);
        const std::string::size_type first = text.find_first_not_of(" \t\r");
        const std::string::size_type last = text.find_last_not_of(" \t\r");
        return first == std::string::npos
                   ? ""
                   : text.substr(first, last - first + 1);
    }

    // The first place at or after FROM where the tokens of CODE, separated
    // by spaces, follow one another; tokens().size() if none.
    std::size_t find(const std::string& code, std::size_t from = 0) const
    {
        return find_code(_tokens, code, from);
    }

    bool has(const std::string& code) const
    {
        return find(code) != _tokens.size();
    }

    // The token that closes the bracket at OPEN, "(", "[" or "{";
    // tokens().size() if none does.
    std::size_t closing(std::size_t open) const
    {
        const std::string& opener = _tokens[open].text;
        const std::string closer = opener == "("   ? ")"
                                   : opener == "[" ? "]"
                                                   : "}";
        int depth = 0;
        for (std::size_t i = open; i < _tokens.size(); ++i) {
            depth += _tokens[i].text == opener ? 1 : 0;
            depth -= _tokens[i].text == closer ? 1 : 0;
            if (depth == 0) {
                return i;
            }
        }
        return _tokens.size();
    }

    // The braces of the first definition that the tokens of HEAD begin, a
    // function's or a class's: false if there is none.
    bool braces(const std::string& head, std::size_t& open,
                std::size_t& close) const
    {
        for (std::size_t i = find(head); i < _tokens.size();
             i = find(head, i + 1)) {
            std::size_t end = i;
            while (end < _tokens.size() && _tokens[end].text != "{" &&
                   _tokens[end].text != ";") {
                end += _tokens[end].text == "(" ? closing(end) - end + 1 : 1;
            }
            if (end < _tokens.size() && _tokens[end].text == "{") {
                open = end;
                close = closing(end);
                return close < _tokens.size();
            }
        }
        return false;
    }

    // "main.cpp, line 12".
    std::string at(std::size_t token) const
    {
        return at_line(_tokens[token].line);
    }

    std::string at_line(int line) const
    {
        std::ostringstream text;
        text << name() << ", line " << line;
        return text.str();
    }

private:
    static bool has(const std::vector<int>& lines, int line)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) {
                return true;
            }
        }
        return false;
    }

    static bool is_word(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '_' || c == '$' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    // What a digraph or an alternative token stands for.
    static std::string primary(const std::string& spelling)
    {
        static const char* const alternatives[][2] = {
            {"<:", "["},      {":>", "]"},      {"<%", "{"},     {"%>", "}"},
            {"%:", "#"},      {"%:%:", "##"},   {"and", "&&"},   {"or", "||"},
            {"and_eq", "&="}, {"bitand", "&"},  {"bitor", "|"},  {"compl", "~"},
            {"not", "!"},     {"not_eq", "!="}, {"or_eq", "|="}, {"xor", "^"},
            {"xor_eq", "^="}};
        for (std::size_t i = 0;
             i < sizeof alternatives / sizeof alternatives[0]; ++i) {
            if (spelling == alternatives[i][0]) {
                return alternatives[i][1];
            }
        }
        return spelling;
    }

    // Where the literal that opens at START, at its quote, ends.
    static std::size_t literal_end(const std::string& text, std::size_t start)
    {
        const char quote = text[start];
        std::size_t end = start + 1;
        while (end < text.size() && text[end] != quote && text[end] != '\n') {
            end += text[end] == '\\' ? 2U : 1U;
        }
        return end < text.size() && text[end] == quote ? end + 1 : end;
    }

    // Where the raw string that opens at START, at its quote, ends; START
    // if it is none.
    static std::size_t raw_end(const std::string& text, std::size_t start)
    {
        const std::size_t open = text.find('(', start);
        if (open == std::string::npos || open - start > 17 ||
            text.find_first_of(" )\\\t\n", start + 1) < open) {
            return start;
        }
        const std::string close =
            ")" + text.substr(start + 1, open - start - 1) + "\"";
        const std::size_t end = text.find(close, open);
        return end == std::string::npos ? text.size() : end + close.size();
    }

    // Where the token that starts at START ends.
    static std::size_t token_end(const std::string& text, std::size_t start)
    {
        const char c = text[start];
        const char next = char_at(text, start + 1);
        if (c == '"' || c == '\'') {
            return literal_end(text, start);
        }
        if ((c >= '0' && c <= '9') ||
            (c == '.' && next >= '0' && next <= '9')) {
            std::size_t end = start + 1;
            for (;;) {
                const char d = char_at(text, end);
                const bool sign = (d == '+' || d == '-') &&
                                  std::strchr("eEpP", text[end - 1]) != NULL;
                if (sign || is_word(d) || d == '.') {
                    ++end;
                } else if (__cplusplus >= 201402L && d == '\'' &&
                           is_word(char_at(text, end + 1))) {
                    end += 2;
                } else {
                    return end;
                }
            }
        }
        if (is_word(c) || (c == '\\' && (next == 'u' || next == 'U'))) {
            std::size_t end = start;
            while (end < text.size() &&
                   (is_word(text[end]) ||
                    (text[end] == '\\' && (char_at(text, end + 1) == 'u' ||
                                           char_at(text, end + 1) == 'U')))) {
                end += text[end] == '\\' ? 2U : 1U;
            }
            const std::string word = text.substr(start, end - start);
            const char after = char_at(text, end);
            const bool modern = __cplusplus >= 201103L;
            if ((after == '"' || after == '\'') &&
                (word == "L" ||
                 (modern && (word == "u" || word == "U" || word == "u8")))) {
                return literal_end(text, end);
            }
            if (after == '"' && modern &&
                (word == "R" || word == "LR" || word == "uR" || word == "UR" ||
                 word == "u8R")) {
                const std::size_t raw = raw_end(text, end);
                return raw == end ? end : raw;
            }
            return end;
        }
        static const char* const punctuators[] = {
            "%:%:", "...", "<<=", ">>=", "->*", "::", "->", ".*",
            "++",   "--",  "<<",  ">>",  "<=",  ">=", "==", "!=",
            "&&",   "||",  "+=",  "-=",  "*=",  "/=", "%=", "&=",
            "|=",   "^=",  "##",  "<:",  ":>",  "<%", "%>", "%:"};
        for (std::size_t i = 0; i < sizeof punctuators / sizeof punctuators[0];
             ++i) {
            const std::size_t size = std::strlen(punctuators[i]);
            if (text.compare(start, size, punctuators[i]) == 0) {
                // Since C++11, <:: is < and :: unless a : or > follows.
                if (__cplusplus >= 201103L && size == 2 &&
                    text.compare(start, 3, "<::") == 0 &&
                    std::strchr(":>", char_at(text, start + 3)) == NULL) {
                    return start + 1;
                }
                return start + size;
            }
        }
        return start + 1;
    }

    static void mark(std::vector<int>& lines, int from, int to)
    {
        for (int line = from; line <= to; ++line) {
            if (!has(lines, line)) {
                lines.push_back(line);
            }
        }
    }

    // Joins the lines that end in a backslash, notes each trigraph, then
    // splits the text into tokens.
    void split()
    {
        std::string text;
        std::vector<int> line_of;
        int line = 1;
        for (std::size_t i = 0; i < _bytes.size(); ++i) {
            const char c = _bytes[i];
            if (c == '\\') {
                const std::size_t end =
                    _bytes.find_first_not_of(" \t\r", i + 1);
                if (end != std::string::npos && _bytes[end] == '\n') {
                    i = end;
                    ++line;
                    continue;
                }
            }
            if (c == '?' && char_at(_bytes, i + 1) == '?' &&
                char_at(_bytes, i + 2) != '\0' &&
                std::strchr("=/'()!<>-", _bytes[i + 2]) != NULL) {
                Token trigraph = {"trigraph ??" + _bytes.substr(i + 2, 1),
                                  line};
                _unread.push_back(trigraph);
            }
            text += c;
            line_of.push_back(line);
            line += c == '\n' ? 1 : 0;
        }
        _lines = line;
        line_of.push_back(line);
        tokenize(text, line_of);
    }

    void tokenize(const std::string& text, const std::vector<int>& line_of)
    {
        bool line_start = true;
        bool directive = false;
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            const char next = char_at(text, i + 1);
            if (c == '\n') {
                directive = false;
                line_start = true;
                ++i;
            } else if (std::strchr(" \t\v\f\r", c) != NULL) {
                ++i;
            } else if (c == '/' && (next == '/' || next == '*')) {
                std::size_t end =
                    next == '/' ? text.find('\n', i) : text.find("*/", i + 2);
                end = end == std::string::npos ? text.size()
                      : next == '/'            ? end
                                               : end + 2;
                // A comment of no word, such as "//" alone, says nothing.
                bool says = false;
                for (std::size_t k = i + 2; k < end && !says; ++k) {
                    says =
                        std::isalnum(static_cast<unsigned char>(text[k])) != 0;
                }
                if (says) {
                    mark(_comment_lines, line_of[i], line_of[end - 1]);
                }
                i = end;
            } else {
                std::size_t end = token_end(text, i);
                Token token = {primary(text.substr(i, end - i)), line_of[i]};
                if (directive && _directives.back().text == "# include" &&
                    c == '<') {
                    end = text.find_first_of(">\n", i);
                    end = end == std::string::npos || text[end] == '\n'
                              ? end
                              : end + 1;
                    end = end == std::string::npos ? text.size() : end;
                    token.text = text.substr(i, end - i);
                }
                mark(_code_lines, line_of[i], line_of[end - 1]);
                if (line_start && token.text == "#") {
                    directive = true;
                    _directives.push_back(token);
                } else if (directive) {
                    _directives.back().text += " " + token.text;
                } else {
                    if (token.text == "_Pragma" || token.text == "__pragma") {
                        _unread.push_back(token);
                    }
                    _tokens.push_back(token);
                }
                line_start = false;
                i = end;
            }
        }
    }

    std::string _path;
    std::string _bytes;
    bool _read;
    int _lines;
    std::vector<Token> _tokens;
    std::vector<Token> _directives;
    std::vector<Token> _unread;
    std::vector<int> _comment_lines;
    std::vector<int> _code_lines;
};

// The tokens of FILE's main, its braces included; none if it has no main.
inline std::vector<Token> main_of(const Source& file)
{
    std::size_t open = 0;
    std::size_t close = 0;
    std::vector<Token> body;
    if (file.braces("int main (", open, close)) {
        body.assign(file.tokens().begin() + static_cast<std::ptrdiff_t>(open),
                    file.tokens().begin() +
                        static_cast<std::ptrdiff_t>(close + 1));
    }
    return body;
}

// Checks that MINE, tokens of FILE's main, are THEIRS, the solution's, text
// for text; if not, names the line of the first that differs, where main is
// not as AS says, and what to do, HINT.
inline void check_main(Report& report, const Source& file,
                       const std::vector<Token>& mine,
                       const std::vector<Token>& theirs, const std::string& as,
                       const std::string& hint)
{
    std::size_t same = 0;
    while (same < mine.size() && same < theirs.size() &&
           mine[same].text == theirs[same].text) {
        ++same;
    }
    const std::size_t at = same < mine.size() ? same : mine.size() - 1;
    report.check(same == mine.size() && same == theirs.size(),
                 (mine.empty() ? file.name() + " has no main"
                               : file.at_line(mine[at].line)) +
                     ": main is not as " + as,
                 hint);
}

#endif
