// run_child for POSIX systems, with posix_spawn: its file actions set up the
// child's streams and its attributes its signals, so nothing runs between
// fork and exec that could fail unchecked.
#include "child.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX has the program declare it; some systems' headers do too.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables,readability-redundant-declaration)
extern char** environ;

namespace {

[[noreturn]] void fail(const char* what, int error)
{
    // Nothing is left to do if even this write fails.
    (void)std::fprintf(stderr, "fault_run: %s: %s\n", what,
                       std::strerror(error));
    std::exit(EXIT_FAILURE);
}

void check(const char* what, int result)
{
    if (result != 0) {
        fail(what, result);
    }
}

void check_errno(const char* what, int result)
{
    if (result != 0) {
        fail(what, errno);
    }
}

std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads FD to its end, then closes it.
std::string read_all(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            fail("read", errno);
        }
    }
    check_errno("close", close(fd));
    return text;
}

void write_file(const std::string& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        fail(path.c_str(), errno);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) {
            fail(path.c_str(), errno);
        }
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    check_errno("close", close(fd));
}

std::string describe(int status)
{
    if (WIFEXITED(status)) {
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) {
        return "signal SIGPIPE";
    }
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "wait status " + std::to_string(status);
}

} // namespace

std::string run_child(const std::vector<std::string>& command,
                      const ChildSetup& setup, std::string* skip)
{
    if (setup.sink == Sink::Full && access("/dev/full", W_OK) != 0) {
        *skip = "no writable /dev/full here";
        return "";
    }

    posix_spawn_file_actions_t actions;
    check("posix_spawn_file_actions_init",
          posix_spawn_file_actions_init(&actions));
    const int create = O_WRONLY | O_CREAT | O_TRUNC;
    check("stdin", posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                                    "/dev/null", O_RDONLY, 0));
    // Standard error comes through a pipe, so the file-size limit below
    // cannot cut the program's message short.
    int err_ends[2] = {-1, -1};
    check_errno("pipe", pipe(err_ends));
    check("stderr", posix_spawn_file_actions_adddup2(&actions, err_ends[1],
                                                     STDERR_FILENO));
    check("stderr", posix_spawn_file_actions_addclose(&actions, err_ends[0]));
    check("stderr", posix_spawn_file_actions_addclose(&actions, err_ends[1]));

    int pipe_ends[2] = {-1, -1};
    switch (setup.sink) {
    case Sink::File:
        check("stdout", posix_spawn_file_actions_addopen(
                            &actions, STDOUT_FILENO, setup.out_path.c_str(),
                            create, 0644));
        break;
    case Sink::Closed:
        check("stdout",
              posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO));
        break;
    case Sink::Full:
        check("stdout", posix_spawn_file_actions_addopen(
                            &actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0));
        break;
    case Sink::BrokenPipe:
        check_errno("pipe", pipe(pipe_ends));
        // Closed before the child exists: no reader, and no race.
        check_errno("close", close(pipe_ends[0]));
        check("stdout", posix_spawn_file_actions_adddup2(&actions, pipe_ends[1],
                                                         STDOUT_FILENO));
        check("stdout",
              posix_spawn_file_actions_addclose(&actions, pipe_ends[1]));
        break;
    }

    // A default disposition is set in the child; an ignored one is
    // inherited, so it is set here, as is SIGXFSZ for the file-size limit.
    posix_spawnattr_t attributes;
    check("posix_spawnattr_init", posix_spawnattr_init(&attributes));
    sigset_t signals;
    check_errno("sigemptyset", sigemptyset(&signals));
    check("posix_spawnattr_setsigmask",
          posix_spawnattr_setsigmask(&attributes, &signals));
    if (setup.ignore_sigpipe) {
        if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
            fail("signal", errno);
        }
    } else {
        check_errno("sigaddset", sigaddset(&signals, SIGPIPE));
    }
    // The child inherits the limit in force when it starts; this process
    // lifts it again at once.
    rlimit previous = {};
    check_errno("getrlimit", getrlimit(RLIMIT_FSIZE, &previous));
    if (setup.file_size_limit != 0) {
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
            fail("signal", errno);
        }
        const rlimit limit = {setup.file_size_limit, previous.rlim_max};
        check_errno("setrlimit", setrlimit(RLIMIT_FSIZE, &limit));
    }
    check("posix_spawnattr_setsigdefault",
          posix_spawnattr_setsigdefault(&attributes, &signals));
    check("posix_spawnattr_setflags",
          posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK |
                                                    POSIX_SPAWN_SETSIGDEF));

    // LC_ALL outweighs LANG and every other LC_ variable.
    if (!setup.locale.empty()) {
        check_errno("setenv", setenv("LC_ALL", setup.locale.c_str(), 1));
    }
    std::vector<std::string> args = command;
    std::vector<char*> argv = pointers_to(args);
    pid_t pid = -1;
    check(command.front().c_str(),
          posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(),
                       environ));
    check_errno("setrlimit", setrlimit(RLIMIT_FSIZE, &previous));
    check("posix_spawn_file_actions_destroy",
          posix_spawn_file_actions_destroy(&actions));
    check("posix_spawnattr_destroy", posix_spawnattr_destroy(&attributes));
    if (pipe_ends[1] >= 0) {
        check_errno("close", close(pipe_ends[1]));
    }
    check_errno("close", close(err_ends[1]));
    write_file(setup.err_path, read_all(err_ends[0]));

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid", errno);
        }
    }
    return describe(status);
}
