// An exercise's files: the learner's, the solution's, and the records of
// the project's own files, which the check compares them with.
#ifndef EXERCISES_CHECK_EXERCISE_H
#define EXERCISES_CHECK_EXERCISE_H

#include "files.h"
#include "report.h"
#include "sha256.h"
#include "source.h"

// An exercise's files: the learner's, in the folder the check is told, and
// the solution's, beside the check, which the check compares them with; and
// the records of the project's own files, exercises/starts.sha256 (the
// starting points) and exercises/kept.sha256 (check.h, each check and each
// solution), that say whether a file is as the project gives it.
class Exercise
{
public:
    // The exercise NAME, checked by the file CHECK (its __FILE__), on the
    // files of the folder that holds MAIN (EXERCISE_MAIN, relative to
    // CHECK's folder).
    Exercise(Report& report, const std::string& name, const std::string& check,
             const std::string& main)
        : _report(report), _name(name)
    {
        const std::string::size_type slash = check.find_last_of("/\\");
        _check_folder =
            slash == std::string::npos ? "" : check.substr(0, slash + 1);
        _check_name = check.substr(_check_folder.size());
        const std::string::size_type main_slash = main.find_last_of("/\\");
        _within = main_slash == std::string::npos
                      ? ""
                      : main.substr(0, main_slash + 1);
        _folder = _check_folder + _within;
        _records_read =
            noted("starts.sha256", _starts) && noted("kept.sha256", _kept);
    }

    // The learner's file NAME, and the solution's.
    Source file(const std::string& name) const
    {
        return Source(_folder + name);
    }
    Source solution(const std::string& name) const
    {
        return Source(_check_folder + "solution/" + name);
    }

    // The file NAME of this exercise as the project names it, from its
    // root: "exercises/ratiofree/main.cpp".
    std::string project_path(const std::string& name) const
    {
        return "exercises/" + _name + "/" + name;
    }

    // Checks that the project's own files are as it gives them (check.h,
    // this check, the solution's files), and that the starting point's
    // files named in LEFT_ALONE are as it has them, saying WHY for those:
    // what the task changes instead.
    void kept(const std::vector<std::string>& left_alone,
              const std::string& why)
    {
        _report.doing("the files");
        _report.check(_records_read,
                      "the check could not read exercises/starts.sha256 and "
                      "exercises/kept.sha256, the records of the project's "
                      "files",
                      "Run the check from the project's root, as the README's "
                      "command does; if they are gone, put them back: git "
                      "checkout -- exercises/starts.sha256 "
                      "exercises/kept.sha256");
        if (!_records_read) {
            return;
        }
        for (std::size_t i = 0; i < _kept.size(); i += 2) {
            const std::string& path = _kept[i + 1];
            const std::string mine = "exercises/" + _name + "/";
            std::string local;
            if (path == "exercises/check.h" ||
                path.compare(0, 16, "exercises/check/") == 0) {
                local = _check_folder + "../" + path.substr(10);
            } else if (path == mine + _check_name) {
                local = _check_folder + _check_name;
            } else if (path.compare(0, mine.size() + 9, mine + "solution/") ==
                           0 ||
                       path.compare(0, mine.size() + 6, mine + "steps/") == 0) {
                local = _check_folder + path.substr(mine.size());
            } else {
                continue;
            }
            same(local, _kept[i], path, " is not as the project gives it",
                 "The check judges your answer against the project's own "
                 "files, as they are.");
        }
        for (std::size_t n = 0; n < left_alone.size(); ++n) {
            const std::string path = project_path(left_alone[n]);
            for (std::size_t i = 0; i < _starts.size(); i += 2) {
                if (_starts[i + 1] == path) {
                    same(_folder + left_alone[n], _starts[i], path,
                         " is not as the starting point has it, and the task "
                         "leaves it alone",
                         why);
                }
            }
        }
    }

    // Refuses each source file in the exercise's folder that the starting
    // point does not have: neither route compiles it, and no file may
    // include it. TASK names the files to write in instead.
    void nothing_added(const std::string& task)
    {
        const std::vector<std::string> names = files_in(_folder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const std::string::size_type dot = name.find_last_of('.');
            const std::string extension =
                dot == std::string::npos ? "" : name.substr(dot);
            const char* const sources[] = {
                ".c",   ".cc",  ".cpp", ".cxx", ".c++", ".C",   ".h",   ".hh",
                ".hpp", ".hxx", ".h++", ".H",   ".inl", ".ipp", ".tpp", ".inc"};
            bool source = false;
            for (std::size_t s = 0; s < sizeof sources / sizeof sources[0];
                 ++s) {
                source = source || extension == sources[s];
            }
            bool started = name == _check_name;
            for (std::size_t s = 0; s < _starts.size(); s += 2) {
                started = started || _starts[s + 1] == project_path(name);
            }
            _report.check(!source || name[0] == '.' || started,
                          project_path(_within + name) +
                              " is a file of your own, which the starting "
                              "point does not have",
                          "The check compiles the starting point's files "
                          "alone, and none may include another: write your "
                          "code in " +
                              task + ".");
        }
    }

    // Refuses each line for the preprocessor in FILE that the solution's
    // file of the same name has not, but an include of one of the
    // library's headers, and whatever the check cannot read as the
    // compiler does.
    void same_directives(const Source& file, const Source& solution)
    {
        const std::vector<Token>& lines = file.directives();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            bool known = library_include(text);
            for (std::size_t j = 0; j < solution.directives().size(); ++j) {
                known = known || solution.directives()[j].text == text;
            }
            _report.check(known,
                          file.at_line(lines[i].line) + ": " +
                              file.line_text(lines[i].line) +
                              " is a line for the preprocessor that the "
                              "starting point does not have",
                          "The check reads your code as the compiler does, "
                          "but not through a macro, a condition or an "
                          "include of a file of your own: take the line out, "
                          "and write the code itself.");
        }
        for (std::size_t i = 0; i < file.unread().size(); ++i) {
            const Token& odd = file.unread()[i];
            _report.check(false,
                          file.at_line(odd.line) + " holds " + odd.text +
                              ", which tells the compiler to read the code "
                              "otherwise",
                          "Write the code itself, without it.");
        }
    }

private:
    // Reads the record NAME beside exercises/: a hash, then a path, for
    // each file, into INTO.
    bool noted(const std::string& name, std::vector<std::string>& into) const
    {
        std::string bytes;
        if (!read_file(_check_folder + "../" + name, bytes)) {
            return false;
        }
        std::istringstream lines(bytes);
        std::string hash;
        std::string path;
        while (!(lines >> hash >> path).fail()) {
            into.push_back(hash);
            into.push_back(path);
        }
        return true;
    }

    // Checks that the file at LOCAL has the hash NOTED, as the project's
    // PATH; a line end CR LF counts as LF, as the compiler reads it. If
    // not, says that PATH is NOT, and WHY that matters.
    void same(const std::string& local, const std::string& noted_hash,
              const std::string& path, const std::string& is_not,
              const std::string& why)
    {
        std::string bytes;
        const bool there = read_file(local, bytes);
        std::string text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r' || char_at(bytes, i + 1) != '\n') {
                text += bytes[i];
            }
        }
        _report.check(there && sha256(text) == noted_hash,
                      path + (there ? is_not : " is not there"),
                      why + " Put it back with: git checkout -- " + path);
    }

    // Whether TEXT includes a header of the library's: <name>, whose
    // search never reaches the project's files.
    static bool library_include(const std::string& text)
    {
        const std::string head = "# include <";
        return text.compare(0, head.size(), head) == 0 &&
               text[text.size() - 1] == '>' && text[head.size()] != '/' &&
               text.find("..") == std::string::npos &&
               text.find_first_of("\\:") == std::string::npos;
    }

    // The names in FOLDER, which is "" or ends in a slash.
    static std::vector<std::string> files_in(const std::string& folder)
    {
        std::vector<std::string> names;
#if defined(_WIN32)
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                    names.push_back(found.cFileName);
                }
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
#else
        DIR* const listing = opendir(folder.empty() ? "." : folder.c_str());
        if (listing != NULL) {
            for (const dirent* entry = readdir(listing); entry != NULL;
                 entry = readdir(listing)) {
                names.push_back(entry->d_name);
            }
            closedir(listing);
        }
#endif
        return names;
    }

    Report& _report;
    std::string _name;
    std::string _check_folder;
    std::string _check_name;
    std::string _within;
    std::string _folder;
    bool _records_read;
    std::vector<std::string> _starts;
    std::vector<std::string> _kept;
};

#endif
