// Starts one program with its standard streams set up as a fault scenario
// needs, waits for it and says how it ended. One implementation per platform:
// child_posix.cpp and child_windows.cpp.
#ifndef TESTS_CHILD_H
#define TESTS_CHILD_H

#include <string>
#include <vector>

// Where the child's standard output goes.
enum class Sink {
    File,       // the file out_path, created or emptied first
    Closed,     // nowhere: the child starts without a standard output
    Full,       // a device on which every write fails, as on a full disk
    BrokenPipe, // a pipe whose reading end is already closed
};

struct ChildSetup {
    Sink sink = Sink::File;
    std::string out_path;
    std::string err_path; // always a file, created or emptied first
    // POSIX only: how the child finds SIGPIPE (the default is SIG_DFL, and
    // unblocked), the largest file it may write (0: no limit, with SIGXFSZ
    // ignored otherwise), and LC_ALL (unset: left as it is). On Windows a
    // limit makes run_child skip, and fault_run sets no locale.
    bool ignore_sigpipe = false;
    unsigned long file_size_limit = 0;
    std::string locale;
};

// The command's first word is the program; an emulator may stand before it.
// Returns how the child ended: "exit N", "signal SIGPIPE" or
// "signal N (description)". When this platform cannot set the sink up,
// returns "" with the reason in *skip. Any other failure ends this process.
std::string run_child(const std::vector<std::string>& command,
                      const ChildSetup& setup, std::string* skip);

#endif
