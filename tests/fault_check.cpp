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
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int kPass = 0;
const int kFail = 1;
const int kSkip = 77;
const size_t kCrowd = 200;
const size_t kChunk = 4096;

// Where the child's standard output goes.
enum Sink {
    kPipe,       // a pipe that this process reads
    kClosed,     // nowhere: the descriptor is closed
    kFull,       // /dev/full, where every write fails
    kBrokenPipe, // a pipe whose reading end is already closed
};

struct Setup {
    Sink sink = kPipe;
    bool ignore_sigpipe = false;
    bool close_stdin = false;
    std::vector<std::string> args;
    std::string locale; // LC_ALL for the child, when not empty
};

struct Outcome {
    int status = 0;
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
    if (pipe(fds) != 0) {
        fail_hard("pipe");
    }
    // Later children must not hold this child's pipe open.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

std::string read_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail_hard(path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reading end of a child's pipe, and what has come through it.
struct Stream {
    int fd = -1;
    std::string text;
};

// Reads all the streams to their ends together, so that no child can stall
// on a full pipe while this process waits on another one. CHUNK is the most
// one read takes: 1 reads the way the slowest reader would.
void drain(const std::vector<Stream*>& streams, size_t chunk)
{
    std::vector<pollfd> fds;
    fds.reserve(streams.size());
    for (const Stream* stream : streams) {
        fds.push_back(pollfd{stream->fd, POLLIN, 0});
    }
    std::vector<char> buffer(chunk);
    size_t open = fds.size();
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail_hard("poll");
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            ssize_t n = read(fds[i].fd, buffer.data(), chunk);
            if (n > 0) {
                streams[i]->text.append(buffer.data(), static_cast<size_t>(n));
            } else if (n == 0) {
                close(fds[i].fd);
                fds[i].fd = -1; // poll skips it from now on
                --open;
            } else if (errno != EINTR) {
                fail_hard("read");
            }
        }
    }
}

int wait_for(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail_hard("waitpid");
        }
    }
    return status;
}

// Starts PROGRAM as SETUP says, its standard error on ERR. Returns its pid;
// OUT gets the reading end of its standard output, or -1.
pid_t start(const std::string& program, const Setup& setup, int err, int* out)
{
    std::vector<std::string> args(1, program);
    args.insert(args.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int fds[2] = {-1, -1};
    if (setup.sink == kPipe || setup.sink == kBrokenPipe) {
        make_pipe(fds);
    }
    // Closing the reading end before the child exists leaves no race.
    if (setup.sink == kBrokenPipe) {
        close(fds[0]);
        fds[0] = -1;
    }
    if (setup.sink == kFull) {
        fds[1] = open("/dev/full", O_WRONLY);
        if (fds[1] < 0) {
            fail_hard("/dev/full");
        }
    }

    pid_t pid = fork();
    if (pid < 0) {
        fail_hard("fork");
    }
    if (pid == 0) {
        // An ignored signal stays ignored across exec; a default one stays
        // default, whatever this process inherited.
        if (std::signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL) ==
            SIG_ERR) {
            _exit(127);
        }
        // LC_ALL outweighs LANG and every other LC_ variable.
        if (!setup.locale.empty() &&
            setenv("LC_ALL", setup.locale.c_str(), 1) != 0) {
            _exit(127);
        }
        if (setup.close_stdin) {
            close(STDIN_FILENO);
        }
        if (setup.sink == kClosed) {
            close(STDOUT_FILENO);
        } else {
            dup2(fds[1], STDOUT_FILENO);
        }
        dup2(err, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (fds[1] >= 0) {
        close(fds[1]);
    }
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

    Stream out_stream = {out, ""};
    Stream err_stream = {err[0], ""};
    std::vector<Stream*> streams(1, &err_stream);
    if (out >= 0) {
        streams.push_back(&out_stream);
    }
    drain(streams, byte_by_byte ? 1 : kChunk);

    Outcome outcome;
    outcome.out = out_stream.text;
    outcome.err = err_stream.text;
    outcome.status = wait_for(pid);
    return outcome;
}

std::string describe(int status)
{
    std::ostringstream text;
    if (WIFEXITED(status)) {
        text << "exited with status " << WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        text << "was killed by signal " << WTERMSIG(status) << " ("
             << strsignal(WTERMSIG(status)) << ")";
    } else {
        text << "ended with wait status " << status;
    }
    return text.str();
}

// Shows a text with its line ends spelled out, so a lost or extra newline is
// as plain as a changed character.
void show(const char* label, const std::string& text)
{
    std::cout << label << " (" << text.size() << " bytes):\n  ";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            std::cout << "\\n\n  ";
        } else {
            std::cout << text[i];
        }
    }
    std::cout << '\n';
}

bool same_text(const char* what, const std::string& expected,
               const std::string& actual)
{
    if (expected == actual) {
        return true;
    }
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
    bool ok =
        same_text("standard error", name + ": writing standard output failed\n",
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
}

// Starts many runs before reading any, so that they overlap.
bool crowd(const std::string& program, const std::string& expected)
{
    int err[2];
    make_pipe(err);
    std::vector<pid_t> pids(kCrowd);
    std::vector<Stream> outs(kCrowd);
    for (size_t i = 0; i < kCrowd; ++i) {
        pids[i] = start(program, Setup(), err[1], &outs[i].fd);
    }
    close(err[1]);

    Stream err_stream = {err[0], ""};
    std::vector<Stream*> streams(1, &err_stream);
    for (Stream& out : outs) {
        streams.push_back(&out);
    }
    drain(streams, kChunk);

    // The runs share one standard error, so it is checked once, after them.
    bool ok = true;
    for (size_t i = 0; i < kCrowd; ++i) {
        Outcome outcome;
        outcome.out = outs[i].text;
        outcome.status = wait_for(pids[i]);
        if (!good_run(outcome, expected)) {
            std::cout << "in run " << i + 1 << " of " << kCrowd << '\n';
            ok = false;
        }
    }
    return same_text("standard error of all runs", "", err_stream.text) && ok;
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
    if (argc != 5) {
        return usage();
    }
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
        if (!ok) {
            std::cout << "the program " << describe(outcome.status)
                      << ", expected it to be killed by SIGPIPE\n";
        }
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
