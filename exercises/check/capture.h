// What code writes, captured at its descriptor, or at std::cout for a
// value's print(); and what it writes before main.
#ifndef EXERCISES_CHECK_CAPTURE_H
#define EXERCISES_CHECK_CAPTURE_H

#include "stop.h"
#include "system.h"

// The descriptors of the system's own library, by one name on each system.
inline int copy_descriptor(int descriptor)
{
#if defined(_WIN32)
    return _dup(descriptor);
#else
    return dup(descriptor);
#endif
}

inline void put_descriptor(int from, int to)
{
#if defined(_WIN32)
    (void)_dup2(from, to);
#else
    (void)dup2(from, to);
#endif
}

inline void close_descriptor(int descriptor)
{
#if defined(_WIN32)
    (void)_close(descriptor);
#else
    (void)close(descriptor);
#endif
}

inline long read_descriptor(int descriptor, char* into, unsigned size)
{
#if defined(_WIN32)
    return _read(descriptor, into, size);
#else
    return static_cast<long>(read(descriptor, into, size));
#endif
}

// One file for each of standard output (1) and standard error (2), made
// once, that every capture of it writes into, each after the last: a file
// for each capture would cost more than the code it captures.
inline int capture_file(int descriptor)
{
    // They live as long as the check, which the system closes them with.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables,cppcoreguidelines-owning-memory)
    static std::FILE* const out = std::tmpfile();
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables,cppcoreguidelines-owning-memory)
    static std::FILE* const errors = std::tmpfile();
    std::FILE* const file = descriptor == 2 ? errors : out;
#if defined(_WIN32)
    return file == NULL ? -1 : _fileno(file);
#else
    return file == NULL ? -1 : fileno(file);
#endif
}

// Flushes what the streams hold for standard output and standard error,
// <iostream>'s only if STREAMS: before the first variable of the check's
// unit they may not be made yet.
inline void flush_streams(bool streams)
{
    if (streams) {
        std::cout.flush();
        std::clog.flush();
    }
    (void)std::fflush(stderr);
    (void)std::fflush(stdout);
}

// Shows what the code wrote that is not shown yet, what its streams still
// hold among it.
inline void show_what_code_wrote(bool streams)
{
    flush_streams(streams);
    show_code_outputs();
}

// Collects what is written to DESCRIPTOR, standard output (1) or standard
// error (2), while it lives, at the level of the file descriptor:
// std::cout, printf, puts and write(1, ...) alike. What the code wrote
// before it is shown first, as not this capture's.
class Captured
{
public:
    explicit Captured(int descriptor, bool streams = true)
        : _descriptor(descriptor), _saved(-1), _from(0)
    {
        show_what_code_wrote(streams);
        if (capture_file(descriptor) != -1) {
            _from = file_at(capture_file(descriptor), -1);
            _saved = copy_descriptor(descriptor);
            put_descriptor(capture_file(descriptor), descriptor);
        }
    }
    ~Captured() { stop(); }

    // Ends the capture, once; what was written stays to be read.
    void stop()
    {
        flush_streams(true);
        if (_saved == -1) {
            return;
        }
        put_descriptor(_saved, _descriptor);
        close_descriptor(_saved);
        _saved = -1;
        (void)file_at(capture_file(_descriptor), _from);
        char bytes[4096];
        long count = 0;
        while ((count = read_descriptor(capture_file(_descriptor), bytes,
                                        sizeof bytes)) > 0) {
            _text.append(bytes, static_cast<std::size_t>(count));
        }
        // What it captured is its own, not to be shown as the code's.
        CodeOutput& kept = code_output(_descriptor);
        if (kept.file != -1) {
            kept.shown = file_at(kept.file, -1);
        }
    }

    std::string text()
    {
        stop();
        return _text;
    }

private:
    // Two captures of one stream would restore it out of turn.
    Captured(const Captured&);
    Captured& operator=(const Captured&);

    int _descriptor;
    int _saved;
    long _from;
    std::string _text;
};

// From here to the check's end, what the code it tries writes to standard
// output and standard error goes to their capture files, and is shown
// before the check's next line, marked as the code's.
inline void capture_code_output()
{
    flush_streams(true);
    for (int descriptor = 1; descriptor <= 2; ++descriptor) {
        CodeOutput& kept = code_output(descriptor);
        if (capture_file(descriptor) != -1) {
            kept.file = capture_file(descriptor);
            kept.shown = file_at(kept.file, -1);
            put_descriptor(kept.file, descriptor);
        }
    }
}

// What value.print() writes to std::cout, the stream it writes to: a
// capture of the stream alone, which costs no call of the system, as the
// checks ask for thousands.
template <class T> std::string printed(const T& value)
{
    std::ostringstream text;
    std::streambuf* const saved = std::cout.rdbuf(text.rdbuf());
    value.print();
    std::cout.rdbuf(saved);
    return text.str();
}

// What the exercise's code writes to DESCRIPTOR, 1 or 2, before the check's
// main begins, from the initialiser of a variable: the first variable of the
// check's unit, made before that code's, starts this capture, and the
// Report ends it.
inline Captured& before_main(int descriptor)
{
    static Captured out(1, false);
    static Captured errors(2, false);
    return descriptor == 2 ? errors : out;
}

namespace exercises_check {
static int capture_before_main()
{
    check_descriptor() = copy_descriptor(1);
    watch_for_a_silent_end();
    (void)before_main(1);
    (void)before_main(2);
    return 0;
}
} // namespace exercises_check

#endif
