// Runs a program with its standard streams in a hostile state and checks the
// bytes it writes and the way it ends.
//
//   fault_check SCENARIO NAME PROGRAM EXPECTED
//
// NAME is the name the program reports itself by, EXPECTED a file holding the
// bytes of a good run. Exits 0 when the check holds, 1 when it fails and 77
// when this machine cannot set the scenario up.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const int kPass = 0;
const int kFail = 1;
const int kSkip = 77;
const size_t kCrowd = 200;

// Where the child's standard output goes.
enum Sink {
    kPipe,       // a pipe that this process reads
    kClosed,     // nowhere: the descriptor is closed
    kFull,       // /dev/full, where every write fails
    kBrokenPipe, // a pipe whose reading end is already closed
};

struct Setup {
    Setup() : sink(kPipe), ignore_sigpipe(false), close_stdin(false) {}

    Sink sink;
    bool ignore_sigpipe;
    bool close_stdin;
    std::vector<std::string> args;
    std::string locale; // LC_ALL for the child, when not empty
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

void fail_hard(const char* what)
{
    std::perror(what);
    std::exit(kFail);
}

void make_pipe(int fds[2])
{
    if (pipe(fds) != 0)
        fail_hard("pipe");
    // Later children must not hold this child's pipe open.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

std::string read_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail_hard(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads until end of file, one byte at a time when asked, the way the
// slowest reader would.
std::string read_all(int fd, bool byte_by_byte)
{
    std::string text;
    char buffer[4096];
    const size_t chunk = byte_by_byte ? 1 : sizeof buffer;
    for (;;) {
        ssize_t n = read(fd, buffer, chunk);
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            fail_hard("read");
    }
    close(fd);
    return text;
}

int wait_for(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            fail_hard("waitpid");
    return status;
}

bool locale_env(const std::string& entry)
{
    return entry.compare(0, 3, "LC_") == 0 ||
           entry.compare(0, 5, "LANG=") == 0 ||
           entry.compare(0, 9, "LANGUAGE=") == 0;
}

// Starts PROGRAM as SETUP says, its standard error on ERR. Returns its pid;
// OUT gets the reading end of its standard output, or -1.
pid_t start(const std::string& program, const Setup& setup, int err, int* out)
{
    std::vector<std::string> args(1, program);
    args.insert(args.end(), setup.args.begin(), setup.args.end());
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        if (setup.locale.empty() || !locale_env(*entry))
            env.push_back(*entry);
    if (!setup.locale.empty())
        env.push_back("LC_ALL=" + setup.locale);

    std::vector<char*> argv;
    for (size_t i = 0; i < args.size(); ++i)
        argv.push_back(&args[i][0]);
    argv.push_back(NULL);
    std::vector<char*> envp;
    for (size_t i = 0; i < env.size(); ++i)
        envp.push_back(&env[i][0]);
    envp.push_back(NULL);

    int fds[2] = {-1, -1};
    if (setup.sink == kPipe || setup.sink == kBrokenPipe)
        make_pipe(fds);
    // Closing the reading end before the child exists leaves no race.
    if (setup.sink == kBrokenPipe) {
        close(fds[0]);
        fds[0] = -1;
    }
    if (setup.sink == kFull) {
        fds[1] = open("/dev/full", O_WRONLY);
        if (fds[1] < 0)
            fail_hard("/dev/full");
    }

    pid_t pid = fork();
    if (pid < 0)
        fail_hard("fork");
    if (pid == 0) {
        // An ignored signal stays ignored across exec; a default one stays
        // default, whatever this process inherited.
        std::signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        if (setup.close_stdin)
            close(STDIN_FILENO);
        if (setup.sink == kClosed)
            close(STDOUT_FILENO);
        else
            dup2(fds[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(program.c_str(), &argv[0], &envp[0]);
        _exit(127);
    }
    if (fds[1] >= 0)
        close(fds[1]);
    *out = fds[0];
    return pid;
}

// Runs PROGRAM once and collects what it wrote and how it ended.
Outcome run(const std::string& program, const Setup& setup,
            bool byte_by_byte = false)
{
    int err[2];
    make_pipe(err);
    int out = -1;
    pid_t pid = start(program, setup, err[1], &out);
    close(err[1]);

    Outcome outcome;
    // Each stream carries far less than a pipe holds, so reading one after
    // the other cannot stall the child.
    if (out >= 0)
        outcome.out = read_all(out, byte_by_byte);
    outcome.err = read_all(err[0], false);
    outcome.status = wait_for(pid);
    return outcome;
}

std::string describe(int status)
{
    std::ostringstream text;
    if (WIFEXITED(status))
        text << "exited with status " << WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        text << "was killed by signal " << WTERMSIG(status) << " ("
             << strsignal(WTERMSIG(status)) << ")";
    else
        text << "ended with wait status " << status;
    return text.str();
}

// Shows a text with its line ends spelled out, so a lost or extra newline is
// as plain as a changed character.
void show(const char* label, const std::string& text)
{
    std::cout << label << " (" << text.size() << " bytes):\n  ";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            std::cout << "\\n\n  ";
        else
            std::cout << text[i];
    }
    std::cout << '\n';
}

bool same_text(const char* what, const std::string& expected,
               const std::string& actual)
{
    if (expected == actual)
        return true;
    std::cout << what << " differs\n";
    show("expected", expected);
    show("actual", actual);
    return false;
}

// A good run: the expected bytes, nothing on standard error, status 0.
bool good_run(const Outcome& outcome, const std::string& expected)
{
    bool ok = same_text("standard output", expected, outcome.out);
    ok = same_text("standard error", "", outcome.err) && ok;
    if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0) {
        std::cout << "the program " << describe(outcome.status)
                  << ", expected status 0\n";
        ok = false;
    }
    return ok;
}

// A run whose output was lost: a non-zero status and the program's message.
bool reported_failure(const Outcome& outcome, const std::string& name)
{
    bool ok = same_text("standard error",
                        name + ": writing standard output failed\n",
                        outcome.err);
    if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) == 0) {
        std::cout << "the program " << describe(outcome.status)
                  << ", expected a non-zero status\n";
        ok = false;
    }
    return ok;
}

// A locale whose decimal separator is a comma, or "" when none is installed.
std::string comma_locale()
{
    static const char* const candidates[] = {
        "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
        "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8",
    };
    std::string found;
    for (size_t i = 0; i < sizeof candidates / sizeof candidates[0]; ++i) {
        if (std::setlocale(LC_NUMERIC, candidates[i]) &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            found = candidates[i];
            break;
        }
    }
    std::setlocale(LC_NUMERIC, "C");
    return found;
}

// Starts many runs before reading any, so that they overlap.
bool crowd(const std::string& program, const std::string& expected)
{
    int err[2];
    make_pipe(err);
    std::vector<pid_t> pids(kCrowd);
    std::vector<int> outs(kCrowd);
    for (size_t i = 0; i < kCrowd; ++i)
        pids[i] = start(program, Setup(), err[1], &outs[i]);
    close(err[1]);

    bool ok = true;
    for (size_t i = 0; i < kCrowd; ++i) {
        Outcome outcome;
        outcome.out = read_all(outs[i], false);
        outcome.status = wait_for(pids[i]);
        if (!good_run(outcome, expected)) {
            std::cout << "in run " << i + 1 << " of " << kCrowd << '\n';
            ok = false;
        }
    }
    return same_text("standard error of all runs", "",
                     read_all(err[0], false)) &&
           ok;
}

int usage()
{
    std::cerr << "usage: fault_check SCENARIO NAME PROGRAM EXPECTED\n"
                 "scenarios: closed-stdout full-stdout broken-pipe-ignored\n"
                 "           broken-pipe-default trickle no-input "
                 "comma-locale crowd\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return usage();
    const std::string scenario = argv[1];
    const std::string name = argv[2];
    const std::string program = argv[3];
    const std::string expected = read_file(argv[4]);

    Setup setup;
    bool ok = false;
    if (scenario == "closed-stdout") {
        setup.sink = kClosed;
        ok = reported_failure(run(program, setup), name);
    } else if (scenario == "full-stdout") {
        if (access("/dev/full", W_OK) != 0) {
            std::cout << "no writable /dev/full here\n";
            return kSkip;
        }
        setup.sink = kFull;
        ok = reported_failure(run(program, setup), name);
    } else if (scenario == "broken-pipe-ignored") {
        setup.sink = kBrokenPipe;
        setup.ignore_sigpipe = true;
        ok = reported_failure(run(program, setup), name);
    } else if (scenario == "broken-pipe-default") {
        setup.sink = kBrokenPipe;
        Outcome outcome = run(program, setup);
        ok = WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGPIPE;
        if (!ok)
            std::cout << "the program " << describe(outcome.status)
                      << ", expected it to be killed by SIGPIPE\n";
    } else if (scenario == "trickle") {
        ok = good_run(run(program, setup, true), expected);
    } else if (scenario == "no-input") {
        setup.close_stdin = true;
        setup.args.push_back("--help");
        setup.args.push_back("3");
        setup.args.push_back("4");
        ok = good_run(run(program, setup), expected);
    } else if (scenario == "comma-locale") {
        setup.locale = comma_locale();
        if (setup.locale.empty()) {
            std::cout << "no locale with a decimal comma is installed\n";
            return kSkip;
        }
        ok = good_run(run(program, setup), expected);
    } else if (scenario == "crowd") {
        ok = crowd(program, expected);
    } else {
        return usage();
    }
    return ok ? kPass : kFail;
}
