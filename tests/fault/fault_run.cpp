// Runs a program with its standard output on a faulty sink and prints how it
// ended; check_run.cmake then compares what it wrote.
//
//   fault_run SCENARIO OUT ERR COMMAND...
//
// The program's standard output goes to the file OUT where the scenario keeps
// it, its standard error always to the file ERR. Prints "exit N",
// "signal SIGPIPE" or "signal N (description)" and exits 0; exits 77 with the
// reason when this platform cannot set the scenario up, 2 on a bad call.
#include "child.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kSkip = 77;
const int kUsage = 2;

// A locale that writes decimals with a comma, or "" when none is installed.
std::string comma_locale()
{
#ifdef _WIN32
    return "";
#else
    static const char* const candidates[] = {
        "de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8", "fr_FR.utf8",
        "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8",
    };
    for (const char* candidate : candidates) {
        if (std::setlocale(LC_NUMERIC, candidate) != nullptr &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            return candidate;
        }
    }
    return "";
#endif
}

int usage()
{
    (void)std::fputs("usage: fault_run SCENARIO OUT ERR COMMAND...\n"
                     "scenarios: closed-stdout full-stdout broken-pipe\n"
                     "           broken-pipe-default partial-write:BYTES "
                     "comma-locale\n",
                     stderr);
    return kUsage;
}

int skip(const std::string& reason)
{
    std::printf("skipped: %s\n", reason.c_str());
    return kSkip;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        return usage();
    }
    const std::string scenario = argv[1];
    ChildSetup setup;
    setup.out_path = argv[2];
    setup.err_path = argv[3];
    const std::vector<std::string> command(argv + 4, argv + argc);

    const std::string partial = "partial-write:";
    if (scenario == "closed-stdout") {
        setup.sink = Sink::Closed;
    } else if (scenario == "full-stdout") {
        setup.sink = Sink::Full;
    } else if (scenario == "broken-pipe") {
        setup.sink = Sink::BrokenPipe;
        setup.ignore_sigpipe = true;
    } else if (scenario == "broken-pipe-default") {
#ifdef _WIN32
        return skip("Windows has no SIGPIPE; broken-pipe covers this sink");
#else
        setup.sink = Sink::BrokenPipe;
#endif
    } else if (scenario.compare(0, partial.size(), partial) == 0) {
        setup.file_size_limit =
            std::strtoul(scenario.c_str() + partial.size(), nullptr, 10);
        if (setup.file_size_limit == 0) {
            return usage();
        }
    } else if (scenario == "comma-locale") {
        setup.locale = comma_locale();
        if (setup.locale.empty()) {
#ifdef _WIN32
            return skip("the Windows runtime takes its locale from the "
                        "system settings, not from LC_ALL");
#else
            return skip("no locale with a decimal comma can be loaded here");
#endif
        }
    } else {
        return usage();
    }

    std::string reason;
    const std::string ending = run_child(command, setup, &reason);
    if (ending.empty()) {
        return skip(reason);
    }
    std::printf("%s\n", ending.c_str());
    return EXIT_SUCCESS;
}
